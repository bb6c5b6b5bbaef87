/*
 * Works out what part of the screen an object and its children cover, for layout checks.
 * `drawnRect` walks the tree and joins the rectangles, `overlap` compares two of them and `show`
 * prints one.
 */
#include "tests/support/drawn_rects.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace bl::test {

std::optional<Rect> drawnRect(const UiSystem& ui, const GameObject& o) {
    if (!ui.visible(o)) return std::nullopt;
    std::optional<Rect> out;
    auto grow = [&](Rect r) {
        if (!out) {
            out = r;
            return;
        }
        // Joining (0, 0 100x40) with (90, -10 20x20) gives (0, -10 110x50).
        const float x0 = std::min(out->x, r.x), y0 = std::min(out->y, r.y);
        const float x1 = std::max(out->x + out->width, r.x + r.width);
        const float y1 = std::max(out->y + out->height, r.y + r.height);
        *out = {x0, y0, x1 - x0, y1 - y0};
    };
    const auto* rt = o.getComponent<RectTransform>();
    if (rt && o.getComponent<Graphic>()) grow(ui.screenRect(*rt));
    // Children count even when this object draws nothing itself, so a plain container yields the
    // union of its contents.
    for (const Transform* c : o.transform().children()) {
        if (auto r = drawnRect(ui, c->gameObject())) grow(*r);
    }
    return out;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string show(const Rect& r) {
    // The casts cut towards zero, so 12.9 prints as 12.
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) +
           "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

}  // namespace bl::test
