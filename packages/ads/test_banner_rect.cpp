/*
 * Puts a labelled rectangle on the screen where a banner would be. The first placement builds a
 * canvas with the rectangle and its two texts, and later ones only move it. Removal destroys the
 * canvas and clears both references, so the next placement builds everything again.
 */
#include "packages/ads/test_banner_rect.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "packages/ads/overlay_widgets.h"

namespace bl::ads {

void TestBannerRect::place(World& world, Vector2 anchor) {
    if (!root_) {
        GameObject& root = overlay::canvas(world, "TestBannerCanvas", overlay::kBannerOrder);
        GameObject& rect =
            overlay::box(root, "TestBanner", anchor, {0, 0},
                         {static_cast<float>(size_.width), static_cast<float>(size_.height)},
                         overlay::kBannerFill);
        float tall = static_cast<float>(size_.height);
        // A 50-high banner has its texts 4 units from the top and bottom edges; a 250-high one
        // uses 70 and 90 to draw them towards the middle.
        overlay::text(rect, "TestBannerLabel", "TEST AD", {0.5f, 0}, {0, tall > 60 ? 70.0f : 4.0f},
                      {280, 28}, 22, overlay::kInk)
            .bold = true;
        overlay::text(rect, "TestBannerCaption", caption_, {0.5f, 1},
                      {0, tall > 60 ? -90.0f : -4.0f}, {300, 20}, 15, overlay::kInk);
        root_ = &root;
        rect_ = &rect;
    }
    auto* rt = rect_->getComponent<RectTransform>();
    if (!rt) return;
    rt->place(anchor, {0, 0}, {static_cast<float>(size_.width), static_cast<float>(size_.height)});
    if (size_.fullWidth) {
        // Spans the screen's width at the anchor's edge.
        rt->anchorMin = {0, anchor.y};
        rt->anchorMax = {1, anchor.y};
        rt->size = {0, static_cast<float>(size_.height)};
    }
}

std::optional<Rect> TestBannerRect::frame() const {
    if (!root_ || !rect_) return std::nullopt;
    const auto* rt = rect_->getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rect_->world().engine().ui().screenRect(*rt);
}

void TestBannerRect::remove() {
    if (root_) root_->world().destroy(*root_);
    root_.reset();
    rect_.reset();
}

}  // namespace bl::ads
