#pragma once

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace bl {

// An on/off switch; a click flips it.
class Toggle : public Selectable {
  public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void onPointerClick(const PointerEvent&) override;

  private:
    bool isOn_ = false;
};

}  // namespace bl
