#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace game {

// On a widget near a screen's top edge (the cash and gem counters): while a banner or medium
// rectangle covers where it stands, it moves straight down to just below the ad, and back
// when the ad goes. On a wide screen the top-centre banner sits between the corner counters
// and nothing moves; on a phone held upright it would cover them.
class KeepClearOfBanners : public bl::Component {
  public:
    float margin = 8;  // pixels between the ad's lower edge and the widget

    void start() override;
    void lateUpdate() override;

    // How far down (pixels) a widget at `home` moves to clear `banners`: 0 when none covers it.
    static float DropBelow(const bl::Rect& home, const std::vector<bl::Rect>& banners,
                           float margin);

  private:
    bl::Vector2 home_;
    bool started_ = false;
};

}  // namespace game
