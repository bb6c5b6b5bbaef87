#pragma once

#include "app/ui/ui_fonts.h"

struct ImDrawList;

namespace bl::app {

// The controls, drawn over the game while F1 (or a gamepad's Back) has toggled it on. It is the
// app's own card, not part of the game's interface.
class HelpOverlay {
  public:
    explicit HelpOverlay(const UiFonts& fonts) : fonts_(fonts) {}

    bool shown() const { return shown_; }
    void toggle() { shown_ = !shown_; }
    void setShown(bool shown) { shown_ = shown; }
    // Over a frame of `width` x `height` pixels.
    void draw(ImDrawList& list, float width, float height) const;

  private:
    const UiFonts& fonts_;
    bool shown_ = false;
};

}  // namespace bl::app
