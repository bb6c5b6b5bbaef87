#pragma once

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace bl {

// Runs its listeners when clicked while interactable. Listeners that need an argument
// (an index, a text, an object) capture it.
class Button : public Selectable {
  public:
    Signal<> onClick;

    // Clicks it as a finger would; false (and nothing runs) when it is not interactable.
    bool click();

    void onPointerClick(const PointerEvent&) override { click(); }
};

}  // namespace bl
