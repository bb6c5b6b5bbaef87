#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {
class GameObject;
}

namespace game {

// A simpler orbit camera: the "Mouse X" and "Mouse Y" axes (mouse or on-screen drags) turn
// it round its target, the wheel zooms.
class CameraRotate : public bl::Component {
  public:
    bl::Ref<bl::GameObject> targetObject;
    bl::Vector3 targetOffset;
    float averageDistance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    float zoomSpeed = 40;
    float zoomDampening = 5;

    float xDeg = 0, yDeg = 0;
    float currentDistance = 0, desiredDistance = 0;
    bl::Quaternion currentRotation, desiredRotation, rotation;
    bl::Vector3 position;

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

    static float ClampAngle(float angle, float min, float max);

  private:
    void Init();
};

}  // namespace game
