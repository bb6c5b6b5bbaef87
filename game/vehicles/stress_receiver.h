#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

// A camera shaker driven by trauma: each knock adds to it (0..1), it drains by one a second,
// and while it lasts the object's local position and rotation wander by smooth noise scaled by
// trauma raised to `TraumaExponent`. It only moves its object by its own offsets, so whatever
// places the object otherwise is left alone.
class StressReceiver : public bl::Component {
  public:
    float _trauma = 0;
    float TraumaExponent = 1;
    bl::Vector3 MaximumAngularShake{5, 5, 5};                  // degrees
    bl::Vector3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};  // metres

    // Every hook of the car knocks with 0.2.
    static constexpr float kKnock = 0.2f;

    void InduceStress(float stress);
    void update() override;

    bl::Vector3 positionOffset() const { return lastPosition_; }
    bl::Vector3 rotationOffset() const { return lastRotation_; }

  private:
    // Smooth noise in 0..1 along `x` on row `row`.
    static float noise(float x, int row);
    bl::Vector3 lastPosition_;
    bl::Vector3 lastRotation_;
};

}  // namespace game
