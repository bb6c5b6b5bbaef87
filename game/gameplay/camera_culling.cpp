/*
 * Gives the camera beside it a table of per-layer draw distances once, at start; without a camera
 * it only logs a warning.
 */
#include "game/gameplay/camera_culling.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"

namespace game {

std::array<float, 32> CameraCulling::distances() {
    // The braces zero the whole array, so layers not set below keep 0.
    std::array<float, 32> d{};
    d[8] = 100;
    d[13] = d[14] = 150;
    d[15] = d[16] = d[21] = 350;
    return d;
}

void CameraCulling::start() {
    bl::Camera* camera = getComponent<bl::Camera>();
    if (!camera) {
        bl::logWarning("CameraCulling on '", gameObject().name(), "' has no camera beside it");
        return;
    }
    camera->layerCullDistances = distances();
}

}  // namespace game
