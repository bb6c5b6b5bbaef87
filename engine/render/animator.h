#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace bl {

// The parameters scripts give an animated model (a walking officer, a ringing phone). The
// platform's renderer reads them to pose the model; nothing here plays clips.
class Animator : public Component {
  public:
    float speed = 1;

    void setTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void resetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
    // Reads and clears a trigger, as a state machine consumes it.
    bool consumeTrigger(std::string_view name);
    bool hasTrigger(std::string_view name) const { return triggers_.count(std::string(name)) > 0; }
    void setBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
    int getInteger(std::string_view name) const;
    void play(std::string_view state) { state_ = state; }
    const std::string& state() const { return state_; }

  private:
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::string state_;
};

}  // namespace bl
