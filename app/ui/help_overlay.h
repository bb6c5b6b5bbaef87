#pragma once

#include <string>
#include <vector>

#include "app/ui/ui_fonts.h"

struct ImDrawList;

namespace bl {
class Engine;
}

namespace bl::app {

// The controls, drawn over the game while F1 (or a gamepad's Back) has toggled it on: the keys
// of the screen in view when it lists its own (a front-end screen's `ScreenKeys`), else the
// game's general controls. It is the app's own card, not part of the game's interface.
class HelpOverlay {
  public:
    struct Row {
        std::string action;
        std::string keyboard;
        std::string gamepad;
    };
    struct Sheet {
        std::string title;
        std::vector<Row> rows;
    };

    explicit HelpOverlay(const UiFonts& fonts) : fonts_(fonts) {}

    bool shown() const { return shown_; }
    void toggle() { shown_ = !shown_; }
    void setShown(bool shown) { shown_ = shown; }
    // The keys to list now: those of the screen or panel in view when it names its own, else
    // the general controls.
    static Sheet sheetFor(Engine& engine);
    // Over a frame of `width` x `height` pixels.
    void draw(Engine& engine, ImDrawList& list, float width, float height) const;

  private:
    const UiFonts& fonts_;
    bool shown_ = false;
};

}  // namespace bl::app
