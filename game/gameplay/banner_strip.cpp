/*
 * Recomputes the top inset of the listed canvases every frame, so a turned screen is followed.
 * Screen width 1080 at scale 1.5 is 720 units, under 1200, giving an inset of 60.
 */
#include "game/gameplay/banner_strip.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace game {

void BannerStrip::update() {
    const bl::UiSystem& ui = engine().ui();
    const bl::Vector2 screen = ui.screenSize();
    for (const bl::Ref<bl::Canvas>& ref : canvases) {
        bl::Canvas* canvas = ref.get();
        if (!canvas) continue;
        const float s = ui.scale(*canvas);
        canvas->topInset = insetFor({screen.x / s, screen.y / s});
    }
}

}  // namespace game
