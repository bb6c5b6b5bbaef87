/*
 * Paints one minimap view into an ImGui draw list, from back to front: panel, ground areas, route,
 * marks and player's arrow, then the north mark and the frame. World positions pass through the
 * view's `project` into coordinates where -1 to 1 spans the map's square, and `screen` turns those
 * into pixels. `s` scales the sizes and `a` is multiplied into the colours' alpha by `col`. The
 * layers from the areas to the arrow are clipped to the square; the north mark and frame come
 * after the clip is lifted.
 */
#include "app/ui/minimap_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_route.h"
#include "packages/minimap/minimap_view.h"

namespace bl::app {

namespace {

using minimap::MinimapAreaKind;
using minimap::MinimapIconKind;

// Clamps and rounds each channel to a byte, with the fade multiplied into the colour's own alpha:
// 0.35 faded by 0.5 is 0.175, stored as 45.
ImU32 col(Color c, float alpha) {
    auto b = [](float v) { return static_cast<int>(std::lround(mathf::clamp01(v) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

Color areaColour(MinimapAreaKind k) {
    switch (k) {
        case MinimapAreaKind::Road:
            return Color::hex(0x59606b);
        case MinimapAreaKind::Pavement:
            return Color::hex(0x262c36);
        case MinimapAreaKind::Park:
            return Color::hex(0x2f5a32);
        case MinimapAreaKind::Building:
            return Color::hex(0x3b4352);
        case MinimapAreaKind::Water:
            return Color::hex(0x1d5c93);
        case MinimapAreaKind::Helipad:
            return Color::hex(0xd9822b);
    }
    // Reached by a value outside the listed kinds, which then looks like pavement.
    return Color::hex(0x262c36);
}

struct Icon {
    Color fill;
    const char* letter;
};

// `paint` prints the letter only on targets, helipads and harbours; the smaller marks show just
// their fill.
Icon iconLook(MinimapIconKind k) {
    switch (k) {
        case MinimapIconKind::Helipad:
            return {Color::hex(0xf08c1e), "H"};
        case MinimapIconKind::Harbour:
            return {Color::hex(0x2f8fe0), "B"};
        case MinimapIconKind::PoliceCar:
            return {Color::hex(0x2f6df0), "C"};
        case MinimapIconKind::PoliceBike:
            return {Color::hex(0x2f6df0), "M"};
        case MinimapIconKind::Helicopter:
            return {Color::hex(0xf08c1e), "+"};
        case MinimapIconKind::Boat:
            return {Color::hex(0x2f8fe0), "~"};
        case MinimapIconKind::Pickup:
            return {Color::hex(0xf5c542), "$"};
        case MinimapIconKind::Target:
            return {Color::hex(0xe8322e), "!"};
    }
    return {Color::white(), "?"};
}

}  // namespace

void MinimapPainter::paint(ImDrawList& l, const minimap::MinimapView& view, const Rect& box,
                           float s, float a) const {
    const minimap::Minimap* map = view.map.get();
    const ImVec2 centre{box.x + box.width / 2, box.y + box.height / 2};
    // The map is a square on the shorter side, centred in the box: 300 x 200 gives a half of 100,
    // with 50 pixels free at the left and right.
    const float half = std::min(box.width, box.height) / 2;
    auto screen = [&](Vector2 p) { return ImVec2{centre.x + p.x * half, centre.y + p.y * half}; };
    const ImVec2 lo{centre.x - half, centre.y - half}, hi{centre.x + half, centre.y + half};
    const float round = 16 * s;

    // The shadow is the panel's shape moved down by 5 units, so it must be drawn before the panel.
    l.AddRectFilled({lo.x, lo.y + 5 * s}, {hi.x, hi.y + 5 * s}, col(Color{0, 0, 0, 0.35f}, a),
                    round);
    l.AddRectFilled(lo, hi, col(Color::hex(0x141a24), a * 0.94f), round);
    // Without a map the panel stands alone. Returning before the clip is pushed keeps the clip
    // stack balanced.
    if (!map) return;
    l.PushClipRect(lo, hi, true);

    for (const minimap::MinimapArea& area : map->areas) {
        // The corners go around the rectangle in order, as the polygon needs. All four are
        // projected because a turned view can make any of them the outermost; the area's 2D y is
        // the world's z.
        const Vector2 c[4] = {
            view.project({area.min.x, 0, area.min.y}), view.project({area.max.x, 0, area.min.y}),
            view.project({area.max.x, 0, area.max.y}), view.project({area.min.x, 0, area.max.y})};
        float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
        for (const Vector2& p : c) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Skips an area whose bounds lie wholly past 1.5 on one side, a margin beyond the edge at
        // 1. An area that covers the whole map passes, as its bounds reach across both edges.
        if (maxX < -1.5f || minX > 1.5f || maxY < -1.5f || minY > 1.5f) continue;
        const ImVec2 quad[4] = {screen(c[0]), screen(c[1]), screen(c[2]), screen(c[3])};
        l.AddConvexPolyFilled(quad, 4, col(areaColour(area.kind), a));
    }

    // The route: a dark casing under a bright line, so it reads over any ground.
    if (const minimap::MinimapRoute* route = map->route.get();
        route && route->isShowing() && route->positions().size() >= 2) {
        std::vector<ImVec2> points;
        for (const Vector3& p : route->positions())
            points.push_back(screen(view.project(p)));
        const int n = static_cast<int>(points.size());
        // The casing is 7 units wide under a line of 4, which leaves 1.5 units of dark on each
        // side.
        l.AddPolyline(points.data(), n, col(Color::hex(0x06324a), a), ImDrawFlags_None, 7 * s);
        l.AddPolyline(points.data(), n, col(Color::hex(0x35d0ff), a), ImDrawFlags_None, 4 * s);
    }

    const UiFonts::Choice font = fonts_.pick(15 * s, true);
    for (const minimap::MinimapMark& mark : map->marks()) {
        Vector2 p = view.project(mark.position);
        // A mark outside the map is dropped unless it is pinned, in which case it is moved to the
        // rim and drawn as usual.
        if (!minimap::MinimapView::inside(p)) {
            if (!mark.pinned) continue;
            p = minimap::MinimapView::pinned(p, 0.1f);
        }
        const Icon look = iconLook(mark.kind);
        const ImVec2 at = screen(p);
        const bool big = mark.kind == MinimapIconKind::Target ||
                         mark.kind == MinimapIconKind::Helipad ||
                         mark.kind == MinimapIconKind::Harbour;
        const float r = (big ? 11.0f : 7.5f) * s;
        if (mark.kind == MinimapIconKind::Target) {
            l.AddCircle(at, r + 4 * s, col(look.fill, a * 0.6f), 24, 2.5f * s);
        }
        // A disc 1.5 units larger, drawn first, leaves a dark outline around the fill.
        l.AddCircleFilled(at, r + 1.5f * s, col(Color::hex(0x0b0f16), a), 20);
        l.AddCircleFilled(at, r, col(look.fill, a), 20);
        if (big && font.font) {
            // Large marks have a radius of 11 * s, so the ratio is 1 and the letter takes the
            // picked font's size.
            const float size = font.size * (r / (11.0f * s));
            const ImVec2 t = font.font->CalcTextSizeA(size, FLT_MAX, 0, look.letter);
            l.AddText(font.font, size, {at.x - t.x / 2, at.y - t.y / 2}, col(Color::white(), a),
                      look.letter);
        }
    }

    // The player's arrow, turned to his heading as the view sees it.
    if (map->shownCamera() || map->player) {
        const Vector2 p = minimap::MinimapView::pinned(view.project(map->centre()), 0.08f);
        // The heading is taken relative to the view: if both turn together the arrow points up.
        // With a difference of 90 degrees the tip (0, -13) turns to (13, 0), pointing right.
        const float turn = (map->heading() - view.rotation()) * mathf::deg2Rad;
        const float sn = std::sin(turn), cs = std::cos(turn);
        auto rot = [&](float x, float y) {
            const ImVec2 at = screen(p);
            return ImVec2{at.x + (x * cs - y * sn) * s, at.y + (x * sn + y * cs) * s};
        };
        // Tip, right corner, notch, left corner. The notch makes the shape concave, so it is
        // filled as two triangles that meet along the line from tip to notch.
        const ImVec2 arrow[4] = {rot(0, -13), rot(9, 10), rot(0, 5), rot(-9, 10)};
        l.AddPolyline(arrow, 4, col(Color::hex(0x0b0f16), a), ImDrawFlags_Closed, 4 * s);
        l.AddTriangleFilled(arrow[0], arrow[1], arrow[2], col(Color::white(), a));
        l.AddTriangleFilled(arrow[0], arrow[2], arrow[3], col(Color::white(), a));
    }
    // The clip ends here so that the rim's mark and the frame are not cut at the square's edge.
    l.PopClipRect();

    // North on the rim.
    if (font.font) {
        const float north = -view.rotation() * mathf::deg2Rad;
        // Up on the screen, turned against the view: a rotation of 90 degrees gives (-1, 0), so
        // north is at the left.
        const Vector2 dir{std::sin(north), -std::cos(north)};
        // Doubling the direction puts it outside the square even on a diagonal, where each part is
        // about 1.41, so `pinned` brings it back to the rim.
        const Vector2 rim = minimap::MinimapView::pinned(dir * 2.0f, 0.09f);
        const ImVec2 at = screen(rim);
        l.AddCircleFilled(at, 10 * s, col(Color::hex(0x0b0f16), a * 0.85f), 16);
        const ImVec2 t = font.font->CalcTextSizeA(font.size, FLT_MAX, 0, "N");
        l.AddText(font.font, font.size, {at.x - t.x / 2, at.y - t.y / 2},
                  col(Color::hex(0xff5a4f), a), "N");
    }
    l.AddRect(lo, hi, col(Color::hex(0x3d8bff), a * 0.9f), round, 0, 2.5f * s);
}

}  // namespace bl::app
