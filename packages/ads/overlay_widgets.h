#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "packages/ads/ad_types.h"

// The look of the SDK stand-ins' own screens (test ads, test banners, the test consent form):
// plain engine widgets, drawn by the renderer like any other canvas, clearly not the game's.
namespace bl::ads::overlay {

// Drawn above the game's own canvases.
inline constexpr int kBannerOrder = 990;
inline constexpr int kFullScreenOrder = 1000;
inline constexpr int kDialogOrder = 1010;

inline constexpr Color kBackdrop{0.02f, 0.02f, 0.03f, 0.96f};
inline constexpr Color kTestYellow{1.0f, 0.84f, 0.0f, 1};
inline constexpr Color kBannerFill{0.93f, 0.93f, 0.93f, 1};
inline constexpr Color kInk{0.08f, 0.08f, 0.08f, 1};
inline constexpr Color kButton{0.25f, 0.52f, 0.96f, 1};

// A full-screen canvas of its own that survives scene changes.
GameObject& canvas(World& world, const std::string& name, int sortingOrder);
// A rectangle with its `anchor` point at `position` from the same point of the parent (canvas
// units, y down); `color` alpha 0 draws nothing.
GameObject& box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size, Color color);
// A full-size rectangle behind everything else on the canvas that catches every touch.
GameObject& backdrop(GameObject& parent, const std::string& name, Color color);
Text& text(GameObject& parent, const std::string& name, const std::string& content, Vector2 anchor,
           Vector2 position, Vector2 size, float fontSize, Color color);
struct CaptionedButton {
    Button& button;
    Text& caption;  // on its child "Label"
};
CaptionedButton button(GameObject& parent, const std::string& name, const std::string& caption,
                       Vector2 anchor, Vector2 position, Vector2 size);

// The anchor of a banner corner: {0, 0} top left, {1, 1} bottom right.
Vector2 anchorOf(AdPosition position);

}  // namespace bl::ads::overlay
