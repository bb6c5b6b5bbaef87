#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace bl::touchinput {

// Holds a named input button while a finger presses it.
class TouchButton : public Component, public PointerHandler {
  public:
    std::string button;

    bool isPressing() const { return pressing_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

  private:
    void hold(bool down);
    bool pressing_ = false;
};

}  // namespace bl::touchinput
