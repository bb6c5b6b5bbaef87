/*
 * Knocks raise the trauma, and each update turns it into six noise offsets, three for position and
 * three for rotation, then drains it. The offsets last applied are remembered so that the next
 * update can take them off again.
 */
#include "game/vehicles/stress_receiver.h"

#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace game {

namespace {

// A repeatable hash of a lattice point to 0..1.
float lattice(std::int32_t i, int row) {
    // Unsigned arithmetic wraps, so negative lattice points and large products hash without
    // overflow.
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(row) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace

float StressReceiver::noise(float x, int row) {
    const float f = std::floor(x);
    const float t = x - f;
    // The easing curve is flat at both ends, so the slope doesn't jump where one lattice cell
    // meets the next.
    const float s = t * t * (3 - 2 * t);
    const auto i = static_cast<std::int32_t>(f);
    return lattice(i, row) + (lattice(i + 1, row) - lattice(i, row)) * s;
}

void StressReceiver::InduceStress(float stress) {
    _trauma = bl::mathf::clamp01(_trauma + stress);
}

void StressReceiver::update() {
    bl::Transform& t = transform();
    const float shake = std::pow(_trauma, TraumaExponent);
    if (shake <= 0) {
        // The shake has just ended: the last offset is removed once, and zeroing it keeps later
        // idle updates from touching the transform.
        if (lastPosition_ != bl::Vector3{} || lastRotation_ != bl::Vector3{}) {
            t.setLocalPosition(t.localPosition() - lastPosition_);
            t.setLocalEulerAngles(t.localEulerAngles() - lastRotation_);
            lastPosition_ = {};
            lastRotation_ = {};
        }
        return;
    }
    // Time runs through 25 lattice points a second.
    const float at = static_cast<float>(engine().time().time()) * 25;
    float n[6];
    // A row per axis makes the axes wander independently; 0..1 is stretched to -1..1.
    for (int row = 0; row < 6; ++row)
        n[row] = noise(at, row) * 2 - 1;
    const bl::Vector3 position{MaximumTranslationShake.x * n[0] * shake,
                               MaximumTranslationShake.y * n[1] * shake,
                               MaximumTranslationShake.z * n[2] * shake};
    const bl::Vector3 rotation{MaximumAngularShake.x * n[3] * shake,
                               MaximumAngularShake.y * n[4] * shake,
                               MaximumAngularShake.z * n[5] * shake};
    // The old offset comes off before the new one goes on; otherwise the shakes would add up and
    // the object would drift.
    t.setLocalPosition(t.localPosition() - lastPosition_ + position);
    t.setLocalEulerAngles(t.localEulerAngles() - lastRotation_ + rotation);
    lastPosition_ = position;
    lastRotation_ = rotation;
    _trauma = bl::mathf::clamp01(_trauma - engine().time().deltaTime());
}

}  // namespace game
