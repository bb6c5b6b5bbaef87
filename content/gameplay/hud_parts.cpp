/*
 * Builds HUD pieces under a caller's parent and returns the part to drive: the stick's script or
 * the bar's fill image.
 */
#include "content/gameplay/hud_parts.h"

#include "engine/ui/aspect_place.h"
#include "engine/ui/rect_transform.h"

namespace content::hud {

bl::touchinput::TouchStick& stick(bl::GameObject& parent, const char* name) {
    bl::Image& base =
        ui::image(parent, name, {{0, 1}, {50, -50}, {230, 230}}, {1, 1, 1, 0.18f}, "stick");
    bl::Image& knob = ui::image(base.gameObject(), "Knob", {{0.5f, 0.5f}, {0, 0}, {100, 100}},
                                {1, 1, 1, 0.45f}, "knob");
    // Touches pass through the knob to the base, whose object carries the TouchStick.
    knob.raycastTarget = false;
    auto& s = base.gameObject().addComponent<bl::touchinput::TouchStick>();
    s.knob = &knob.gameObject();
    return s;
}

bl::Image& bar(bl::GameObject& parent, const char* name, const char* caption, ui::Place place,
               bl::Color colour) {
    bl::GameObject& frame = ui::rect(parent, name, place, kBarBack);
    ui::label(frame, "Caption", caption, {{0, 0.5f}, {-128, 0}, {120, place.size.y}}, 20,
              ui::palette::dim, bl::TextAlign::Right);
    // Six units smaller than the frame each way, leaving a 3-unit border: a 200 by 26 bar gets a
    // 194 by 20 fill.
    bl::Image& fill =
        ui::image(frame, "Fill", {{0, 0.5f}, {3, 0}, {place.size.x - 6, place.size.y - 6}}, colour);
    fill.fillMethod = bl::FillMethod::Horizontal;
    fill.raycastTarget = false;
    return fill;
}

void dropWhenUpright(bl::GameObject& o) {
    const auto* rt = o.getComponent<bl::RectTransform>();
    auto& upright = o.addComponent<bl::AspectPlace>();
    // Reads the position as it is now, so place `o` first; {100, 50} gives {60, 308}.
    if (rt) upright.position = rt->position + kUprightGauges;
}

}  // namespace content::hud
