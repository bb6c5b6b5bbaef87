#pragma once

#include <string_view>
#include <vector>

#include "app/ui/minimap_painter.h"
#include "app/ui/rich_text.h"
#include "app/ui/ui_fonts.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

struct ImDrawList;

namespace bl {
class Dropdown;
class Engine;
class Image;
class InputField;
class Selectable;
class Slider;
class Text;
class Toggle;
}  // namespace bl

namespace bl::app {

// Draws the engine's widgets with Dear ImGui's draw lists: canvases back to front, each
// widget at its laid-out screen rectangle, faded by its canvas groups. Pictures are drawn as
// shapes by name: "panel" (a rounded card), "button" (a raised rounded key that sinks when
// pressed and greys out when disabled), "dial" (a ring filled clockwise), "badge" (a police
// shield with a star), "slider", "circle", "coin", "gem" and "minimap" (the map of the widget's
// minimap view), and the pictures of `PictureSet` (icons, backdrops, the prize wheel); an image
// without a picture is a plain rectangle, and an unknown picture a rounded one. Fills cut images
// horizontally, vertically or radially. A gold ring marks the control the keyboard or gamepad
// has focused.
class UiPainter {
  public:
    explicit UiPainter(const UiFonts& fonts) : fonts_(fonts), minimap_(fonts) {}

    void paint(Engine& engine, ImDrawList& list);
    // False draws a see-through cover over the whole screen as it is, not folded into what
    // lies under it (see `CoverFold`; to compare against).
    void setFoldCovers(bool fold) { foldCovers_ = fold; }
    // Covers folded into the last frame.
    int foldedCovers() const { return foldedCovers_; }
    // The painter draws the picture `sprite` as itself, not as the rounded stand-in of an
    // unknown name.
    static bool drawsPicture(std::string_view sprite);

  private:
    struct Context {
        ImDrawList* list;
        float scale;  // pixels per canvas unit
        float alpha;  // canvas groups
        Vector2 mouse;
        float time;  // real seconds, for the caret
    };
    void image(const Context& c, const Image& image, const Rect& r, const Selectable* control);
    void text(const Context& c, const Text& text, const Rect& r);
    void control(const Context& c, const Selectable& control, const Rect& r);
    void focusRing(const Context& c, const Rect& r);
    void dropdownList(const Context& c, Engine& engine, const Dropdown& d);
    // Draws `runs` in `r`, aligned 0 (start), 0.5 (centre) or 1 (end) on each axis.
    void label(const Context& c, const std::vector<TextRun>& runs, const Rect& r, float pixels,
               Color color, bool bold, float alignX, float alignY);

    const UiFonts& fonts_;
    MinimapPainter minimap_;
    bool foldCovers_ = true;
    int foldedCovers_ = 0;
};

}  // namespace bl::app
