#pragma once

#include <string>

#include "engine/ui/selectable.h"

namespace bl::touchinput {

// An on-screen button that holds a named input button ("Jump", "Fire1") while a finger is on it,
// so scripts read it with Input::getButton/getButtonDown like a key (touches are handled after
// the frame's input is fixed, so scripts see them from the next frame, as a key pressed now).
// It lets go when the last finger lifts, or when it is hidden or disabled. A non-interactable
// button takes no press.
class TouchButton : public Selectable {
  public:
    std::string button;

    // A finger holds it now.
    bool isPressing() const { return pressing_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

  private:
    void hold(bool down);

    bool pressing_ = false;
};

}  // namespace bl::touchinput
