#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// Builders for the game's panels: a consistent look (dark translucent panels, bright round
// buttons, large type for a phone held at arm's length) in a few calls.
namespace content::ui {

// Canvas units on the 1280x720 reference canvas. `anchor` is both the point of the parent
// and the point of the widget that meet there: {0, 0} top left, {1, 1} bottom right.
struct Place {
    bl::Vector2 anchor{0.5f, 0.5f};
    bl::Vector2 position;
    bl::Vector2 size{100, 100};
};

namespace palette {
inline constexpr bl::Color panel{0.06f, 0.09f, 0.16f, 0.86f};
inline constexpr bl::Color panelEdge{0.20f, 0.45f, 0.95f, 1};
inline constexpr bl::Color button{0.13f, 0.42f, 0.95f, 1};
inline constexpr bl::Color accept{0.16f, 0.70f, 0.35f, 1};
inline constexpr bl::Color decline{0.86f, 0.22f, 0.22f, 1};
inline constexpr bl::Color gold{1.0f, 0.80f, 0.20f, 1};
inline constexpr bl::Color text{0.96f, 0.97f, 1.0f, 1};
inline constexpr bl::Color dim{0.70f, 0.76f, 0.86f, 1};
inline constexpr bl::Color dial{0.95f, 0.75f, 0.15f, 0.9f};
}  // namespace palette

// A full-screen canvas (its own root object) with a canvas group.
bl::GameObject& canvas(bl::World& world, const std::string& name, int sortingOrder = 0);
// An empty rectangle that fills its parent (a page of a canvas).
bl::GameObject& layer(bl::GameObject& parent, const std::string& name);
// A plain rectangle; with `color` alpha 0 it only groups and places its children.
bl::GameObject& rect(bl::GameObject& parent, const std::string& name, Place place,
                     bl::Color color = bl::Color::clear());
// A dark rounded panel with a title row.
bl::GameObject& panel(bl::GameObject& parent, const std::string& name, Place place,
                      const std::string& title = "");
bl::Text& label(bl::GameObject& parent, const std::string& name, const std::string& text,
                Place place, float fontSize = 28, bl::Color color = palette::text,
                bl::TextAlign align = bl::TextAlign::Center);
bl::Image& image(bl::GameObject& parent, const std::string& name, Place place, bl::Color color,
                 const std::string& sprite = "");
// A button with a caption on it (the caption's object is "<name>/Label").
bl::Button& button(bl::GameObject& parent, const std::string& name, const std::string& caption,
                   Place place, bl::Color color = palette::button, float fontSize = 28);
bl::Slider& slider(bl::GameObject& parent, const std::string& name, Place place, float value);
// A circular cooldown dial (radial fill) laid over its parent.
bl::Image& dial(bl::GameObject& parent, const std::string& name);

// One wide button in a dialog's column.
struct DialogChoice {
    const char* name;
    const char* caption;
    bl::Color colour = palette::button;
};

// A dialog: a dimmed layer over everything (it takes every touch) with a titled panel "Box"
// in the middle, an optional "Message" line and a column of wide buttons under it.
struct DialogLayout {
    const char* name;
    const char* title;
    bl::Vector2 size;
    std::vector<DialogChoice> choices;
    const char* message = nullptr;
    float shade = 0.6f;  // the dimmed layer's opacity
};

struct Dialog {
    bl::GameObject& root;  // the dimmed layer, hidden until the game shows it
    bl::GameObject& box;
    std::vector<bl::Button*> choices;  // in the layout's order
};

Dialog dialog(bl::GameObject& parent, const DialogLayout& layout);

}  // namespace content::ui
