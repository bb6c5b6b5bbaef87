#pragma once

#include "engine/core/component.h"

namespace bl {
class Camera;
}

namespace bl::carphysics {

class CarController;

enum class CameraMode { TPS = 0 };

// The driving camera rig: follows a car from behind and above (third person), looking down at
// it by `tpsPitch`, and pulls in rather than sink into a wall. It moves its own object; the
// camera that renders (and a shaker on it) sits on a child, whose field of view it sets.
class CarCamera : public Component {
  public:
    CameraMode cameraMode = CameraMode::TPS;
    // The car to follow; when empty, the active player vehicle, else the hooks' fallback.
    Ref<CarController> target;
    float tpsDistance = 6.5f;  // metres behind
    float tpsHeight = 2.2f;    // metres above
    float tpsPitch = 8;        // degrees looking down
    float fieldOfView = 60;    // degrees, applied to `camera`
    float targetFieldOfView = 60;
    Ref<Camera> camera;
    // How quickly the rig swings round behind the car (per second).
    float followRate = 4;

    // The car followed in the last frame, or null.
    CarController* following() const { return following_.get(); }

    void lateUpdate() override;

  private:
    Ref<CarController> following_;
    float yaw_ = 0;
    bool placed_ = false;
};

}  // namespace bl::carphysics
