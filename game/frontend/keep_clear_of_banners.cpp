#include "game/frontend/keep_clear_of_banners.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"

namespace game {

namespace {

// The ads' frames on the screen, asked for once a frame however many widgets keep clear of
// them. Kept with the ads manager they came from, so a new game (a test's, a new scene's)
// never reads another's.
const std::vector<bl::Rect>& bannersThisFrame(bl::Engine& engine) {
    struct Frames {
        bl::Ref<AdsManager> from;
        std::int64_t frame = -1;
        std::vector<bl::Rect> rects;
    };
    static Frames cache;
    AdsManager* ads = AdsManager::Instance.get();
    const std::int64_t frame = engine.time().frameCount();
    if (cache.from.get() != ads || cache.frame != frame) {
        cache.from = ads;
        cache.frame = frame;
        cache.rects = ads ? ads->BannersOnScreen() : std::vector<bl::Rect>{};
    }
    return cache.rects;
}

}  // namespace

float KeepClearOfBanners::DropBelow(const bl::Rect& home, const std::vector<bl::Rect>& banners,
                                    float margin) {
    float drop = 0;
    bl::Rect at = home;
    // A move can bring the widget under a lower ad (a banner over an MREC): look again from
    // the new place until nothing covers it.
    for (std::size_t pass = 0; pass <= banners.size(); ++pass) {
        bool moved = false;
        for (const bl::Rect& b : banners) {
            const bool across = at.x < b.x + b.width && b.x < at.x + at.width;
            const bool down = at.y < b.y + b.height + margin && b.y < at.y + at.height;
            if (!across || !down) continue;
            const float need = b.y + b.height + margin - home.y;
            if (need > drop) {
                drop = need;
                at.y = home.y + drop;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return drop;
}

void KeepClearOfBanners::start() {
    if (auto* rt = gameObject().getComponent<bl::RectTransform>()) {
        home_ = rt->position;
        started_ = true;
    }
}

void KeepClearOfBanners::lateUpdate() {
    auto* rt = gameObject().getComponent<bl::RectTransform>();
    if (!rt || !started_) return;
    const std::vector<bl::Rect>& banners = bannersThisFrame(engine());
    bl::UiSystem& ui = engine().ui();
    const bl::Canvas* canvas = ui.canvasOf(gameObject());
    const float scale = canvas ? ui.scale(*canvas) : 1;
    // Where it stands unmoved, on the screen.
    rt->position = home_;
    if (banners.empty() || !(scale > 0)) return;
    const float drop = DropBelow(ui.screenRect(*rt), banners, margin);
    // Canvas units run downwards from a top anchor, as the screen's pixels do.
    rt->position.y = home_.y + drop / scale;
}

}  // namespace game
