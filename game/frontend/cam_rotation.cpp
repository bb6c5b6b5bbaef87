/*
 * Holds the orbit camera's angle limiting and the tag and layer test for tapped objects.
 */
#include "game/frontend/cam_rotation.h"

#include "engine/math/mathf.h"

namespace game {

float CamRotation::ClampAngle(float angle, float min, float max) {
    // One turn at most: 370 becomes 10, but 800 only 440 before clamping.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return bl::mathf::clamp(angle, min, max);
}

bool Rays::qualifies(const std::string& tag, int objectLayer) const {
    if (layer == 0) return !Tag.empty() && tag == Tag;
    if (Tag.empty()) return objectLayer == layer;
    return tag == Tag && objectLayer == layer;
}

}  // namespace game
