#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace bl {

// A choice among `options` by index.
class Dropdown : public Selectable {
  public:
    std::vector<std::string> options;
    Signal<int> onValueChanged;

    int value() const { return value_; }
    // Out-of-range indices are refused with a log line.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The list is open on screen (the platform draws it under the control).
    bool expanded = false;

    void onPointerClick(const PointerEvent&) override;

  private:
    int value_ = 0;
};

}  // namespace bl
