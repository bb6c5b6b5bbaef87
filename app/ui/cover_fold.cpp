/*
 * Decides, graphic by graphic, whether a full-screen plain rectangle can be left out, and
 * recolours vertices in its place. The first graphic passed in settles whether folding is possible
 * at all. Each folded cover remembers how many vertices came before it. The finishing step belongs
 * once, after the drawing, since a second call would tint everything again.
 */
#include "app/ui/cover_fold.h"

#include "app/ui/shapes.h"

namespace bl::app {

CoverFold::CoverFold(ImDrawList& list, Vector2 screen)
    : list_(list), first_(list.VtxBuffer.Size), screen_(screen) {}

bool CoverFold::coversScreen(const Rect& r) const {
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= screen_.x && r.y + r.height >= screen_.y;
}

bool CoverFold::fold(const Rect& r, Color color, float alpha, bool fills, bool plain) {
    const float opacity = color.a * alpha;
    if (!seenAny_) {
        seenAny_ = true;
        hiddenBehind_ = fills && opacity >= 1 && coversScreen(r);
        return false;
    }
    if (!hiddenBehind_ || !plain || !coversScreen(r)) return false;
    covers_.push_back({list_.VtxBuffer.Size, Shapes::col(color, alpha)});
    return true;
}

int CoverFold::finish() {
    // In drawing order: a later cover tints what lies under it, earlier covers' tints included.
    for (const Cover& cover : covers_) {
        const ImU32 a = (cover.color >> IM_COL32_A_SHIFT) & 0xff;
        auto tint = [&](ImU32 c, int shift) {
            const ImU32 under = (c >> shift) & 0xff, over = (cover.color >> shift) & 0xff;
            // Adding 127 makes the division round to nearest: 200 under black at opacity 128 gives
            // (25400 + 127) / 255 = 100, where plain division gives 99.
            return ((under * (255 - a) + over * a + 127) / 255) << shift;
        };
        for (int i = first_; i < cover.under; ++i) {
            ImU32& c = list_.VtxBuffer[i].col;
            c = tint(c, IM_COL32_R_SHIFT) | tint(c, IM_COL32_G_SHIFT) | tint(c, IM_COL32_B_SHIFT) |
                (c & (0xffu << IM_COL32_A_SHIFT));
        }
    }
    return static_cast<int>(covers_.size());
}

}  // namespace bl::app
