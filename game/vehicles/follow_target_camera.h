#pragma once

#include "engine/core/component.h"

namespace game {

// An outside camera that trails a follow point of the vehicle: it closes on the point's
// position and turns to the vehicle's heading, looking down at `Pitch`, so the horizon stays
// level while the vehicle banks. It moves after each frame's updates, at the frame's pace.
class FollowTargetCamera : public bl::Component {
  public:
    // The boat's follow camera (the last that woke); the helicopter's is reached through its
    // system manager.
    static bl::Ref<FollowTargetCamera> Instance;

    bl::Ref<bl::GameObject> Target;
    float PositionFolowForce = 5;  // share of the gap closed per second
    float RotationFolowForce = 4;
    float Pitch = 14;  // degrees below the horizon
    bool keepsInstance = false;

    // Jumps to the follow point (on boarding, so the view does not sweep across the city).
    void Snap();

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
};

}  // namespace game
