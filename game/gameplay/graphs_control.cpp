#include "game/gameplay/graphs_control.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace game {

int GraphsControl::tierFor(int memoryMb) {
    int tier = 0;
    while (tier < static_cast<int>(kTierLimits.size()) &&
           memoryMb > kTierLimits[static_cast<std::size_t>(tier)]) {
        ++tier;
    }
    return tier;
}

void GraphsControl::Apply() {
    bl::logInfo("Culling");
    const int tier = tierFor(engine().application().systemMemorySize());
    const float farClip = Cam_Far[static_cast<std::size_t>(tier)];
    for (const bl::Ref<bl::Camera>& c : cam) {
        if (c) c->farClip = farClip;
    }
    // Only the largest phones draw the sun's shadows.
    if (!Light.empty() && Light.front()) Light.front()->shadows = tier == 3;
}

void GraphsControl::onEnable() {
    // One pending application per enabling, however often it is switched on and off.
    cancelInvoke("Apply");
    invoke("Apply", 0.5f, &GraphsControl::Apply);
}

void GraphsControl::onDisable() {
    cancelInvoke("Apply");
}

}  // namespace game
