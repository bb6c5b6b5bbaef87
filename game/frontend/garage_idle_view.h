#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CameraLerpBetweenTargets;
class CameraRotate;
class GarageCloseUp;
class PlayerSelection;

// The garage left alone: after `idleSeconds` with no key, mouse button, pointer movement or
// wheel, the camera leaves its rig between the bays and turns slowly round the vehicle on show
// (`CameraRotate`, turned as a slow drag would, from where the camera stood and at its
// distance). Anything the player does ends it: the camera glides back to its bay and the input
// does what it always does. The close look has its own orbit; while it is open the garage is
// not idle.
class GarageIdleView : public bl::Component {
  public:
    bl::Ref<PlayerSelection> garage;
    bl::Ref<CameraRotate> orbit;            // on the garage camera, off while not idle
    bl::Ref<CameraLerpBetweenTargets> rig;  // the same camera's glide between bays
    bl::Ref<GarageCloseUp> closeUp;
    float idleSeconds = 12;  // real seconds without input before the camera turns
    float turnSpeed = 8;     // degrees a second

    bool IsTurning() const { return turning_; }

    void update() override;

  private:
    bool touched() const;
    void begin();
    void end();

    float still_ = 0;
    float heading_ = 0, pitch_ = 0;  // degrees, the orbit's while turning
    bool turning_ = false;
};

}  // namespace game
