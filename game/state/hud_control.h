#pragma once

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"

namespace game {

// Hides a HUD while the object it sits on is enabled.
class HudControl : public bl::Component {
  public:
    bl::Ref<bl::CanvasGroup> Canvs;

    void onEnable() override {
        if (Canvs) Canvs->alpha = 0;
    }
    void onDisable() override {
        if (Canvs) Canvs->alpha = 1;
    }
};

}  // namespace game
