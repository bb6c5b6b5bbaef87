#pragma once

#include "content/ui/ui_kit.h"
#include "packages/touchinput/touch_stick.h"

// The pieces every vehicle's HUD is made of, so each page looks and works the same.
namespace content::hud {

inline constexpr bl::Color kBarBack{0.05f, 0.07f, 0.12f, 0.8f};
inline constexpr bl::Color kHealth{0.25f, 0.85f, 0.35f, 1};
inline constexpr bl::Color kFuel{1.0f, 0.65f, 0.15f, 1};

// The movement stick under the left thumb: drags from its centre feed "Horizontal" and
// "Vertical".
bl::touchinput::TouchStick& stick(bl::GameObject& parent, const char* name);
// A gauge bar, its caption standing to its left; returns its fill.
bl::Image& bar(bl::GameObject& parent, const char* name, const char* caption, ui::Place place,
               bl::Color colour);
// The gauges under the top bar (health, fuel, height) go lower on a screen held upright, below
// the corner minimap and the radar in the left column, which leave no room beside them, and
// above the way out at the right edge's middle: `o` moves by this much there.
inline constexpr bl::Vector2 kUprightGauges{-40, 258};
void dropWhenUpright(bl::GameObject& o);

}  // namespace content::hud
