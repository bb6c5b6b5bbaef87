#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

// A camera rig that glides from where it is to one of its target places: the fraction of the
// glide grows by `moveSpeed` × frame time each frame, and the glide ends at 1.
class CameraLerpBetweenTargets : public bl::Component {
  public:
    // The scene's rig, set when it wakes; absent once it is gone.
    static bl::Ref<CameraLerpBetweenTargets> instance;

    std::vector<bl::Ref<bl::GameObject>> targetPositions;
    float moveSpeed = 2;

    // Starts a glide to target `targetIndex`; an index with no target is ignored.
    void MoveToTarget(int targetIndex);
    bool moving() const { return moving_; }
    int target() const { return target_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    bl::Vector3 fromPosition_;
    bl::Quaternion fromRotation_;
    float fraction_ = 0;
    int target_ = -1;
    bool moving_ = false;
};

}  // namespace game
