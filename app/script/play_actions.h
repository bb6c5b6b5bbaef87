#pragma once

#include <functional>
#include <string>

#include "app/script/outcome.h"
#include "app/script/script_command.h"

namespace bl {
class GameObject;
}

namespace bl::app {

class GameSession;

// What scripted play does to the game besides feeding input: scene requests, touches on
// widgets, store edits, moves of the wall clock, the seed and the answers of the platform
// stand-ins. A replay performs the same acts from its recording, so they live here once.
class PlayActions {
  public:
    explicit PlayActions(GameSession& session) : session_(session) {}

    // Performs an act (a verb of ScriptParser::Grammar::Acts); when it took effect, `performed`
    // hears the line that performs it again.
    Outcome perform(const ScriptCommand& command);

    std::function<void(const std::string& line)> performed;

  private:
    Outcome act(const ScriptCommand& command);
    Outcome load(const std::string& scene);
    // The object at `path`, active in the hierarchy, or why there is none.
    GameObject* reachable(const std::string& path, Outcome& why) const;
    template <class T>
    T* control(const std::string& path, const char* kind, Outcome& why) const;
    Outcome click(const std::string& path);
    Outcome press(const std::string& path);
    Outcome release(const std::string& path);
    Outcome drag(const std::string& path, float value);
    Outcome type(const std::string& path, const std::string& text);
    Outcome moveClock(const std::string& to);
    Outcome setOffline(bool offline);
    Outcome adNext(const std::string& answer);

    GameSession& session_;
};

}  // namespace bl::app
