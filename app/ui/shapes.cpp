/*
 * Turns colours and rectangles into the pieces other painters draw with, appending straight to an
 * ImGui draw list. Floating-point colours stay unclamped through lighten and darken, and col
 * clamps each channel when it packs them. No state is kept between calls; what is drawn depends on
 * the list's current clip and the order of calls.
 */
#include "app/ui/shapes.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace bl::app {

ImU32 Shapes::col(Color c, float alpha) {
    auto b = [](float v) { return static_cast<int>(std::lround(mathf::clamp01(v) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

Color Shapes::lighten(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

Color Shapes::darken(Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}

Rect Shapes::inset(const Rect& r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

Rect Shapes::moved(const Rect& r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

void Shapes::gradientRect(ImDrawList& l, const Rect& r, float radius, Color top, Color bottom,
                          float alpha) {
    // Remembers where the new vertices start, so only this rectangle is reshaded. The shading
    // replaces red, green and blue but keeps vertex alpha, so the softened edges survive and the
    // alpha of `bottom` has no effect.
    int first = l.VtxBuffer.Size;
    l.AddRectFilled(lo(r), hi(r), col(top, alpha), radius);
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(&l, first, l.VtxBuffer.Size, lo(r),
                                                  {r.x, r.y + r.height}, col(top, alpha),
                                                  col(bottom, alpha));
}

void Shapes::fan(ImDrawList& l, ImVec2 centre, const std::vector<ImVec2>& rim, ImU32 color,
                 bool closed) {
    if (rim.size() < 2) return;
    int triangles = static_cast<int>(rim.size()) - (closed ? 0 : 1);
    l.PrimReserve(triangles * 3, static_cast<int>(rim.size()) + 1);
    ImVec2 uv = l._Data->TexUvWhitePixel;
    // Read after PrimReserve, which may restart the numbering, and before PrimWriteVtx, which
    // advances it. Ten closed rim points give 11 vertices and 30 indices.
    auto base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
    l.PrimWriteVtx(centre, uv, color);
    for (const ImVec2& p : rim)
        l.PrimWriteVtx(p, uv, color);
    auto n = static_cast<ImDrawIdx>(rim.size());
    for (int i = 0; i < triangles; ++i) {
        auto a = static_cast<ImDrawIdx>(i);
        auto b = static_cast<ImDrawIdx>((i + 1) % n);
        l.PrimWriteIdx(base);
        l.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + a));
        l.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + b));
    }
}

}  // namespace bl::app
