#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace bl {
class GameObject;
}

namespace game {

// In which loop an orbit or a pick runs.
enum class everyFrameOptions { EveryFrame = 0, AfterEveryFrame = 1, EveryPhysicsStep = 2 };

// The orbit camera's settings and running state.
struct CamRotation {
    bool Enable = true;
    bool GetInput = true;
    bool Arrange = true;  // gliding to the orbit position; set again when the target changes
    float Optimizer = 0.5f;
    bool idleRotation = true;
    bool useCurrentLoc = true;
    everyFrameOptions Frame = everyFrameOptions::EveryPhysicsStep;
    bl::Ref<bl::GameObject> targetObject;
    bl::Vector3 targetOffset{0, -0.75f, 0};
    float averageDistance = 8;
    bl::Vector2 DistanceMinMax{7, 12};
    bl::Vector2 YLimit{-3, 25};
    bl::Vector2 sensivety{200, 200};
    float zoomSpeed = 40;
    float zoomDampening = 5;
    float idleWait = 1;
    float idleSpeed = 200;
    bl::Vector2 RoationMinMax{47, 10.4f};  // x yaw, y pitch, degrees

    float currentDistance = 0, desiredDistance = 0;
    bl::Quaternion currentRotation, desiredRotation, rotation;
    bl::Vector3 position;
    float idleTimer = 0, idleSmooth = 0;

    void ToggleInput() { GetInput = !GetInput; }
    void ToggleEnable() { Enable = !Enable; }
    void SetInput(bool on) { GetInput = on; }
    void SetEnable(bool on) { Enable = on; }
    // Brings an angle into -360..360 and clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);
};

// What the orbit camera's taps pick and how often it looks for obstacles.
struct Rays {
    int layer = 8;
    std::string Tag = "Player";
    float refreshrate = 1;  // seconds
    everyFrameOptions Frame = everyFrameOptions::EveryPhysicsStep;
    bl::Ref<bl::GameObject> hitted;  // the last thing a tap hit

    // Whether a tapped object of this tag and layer may become the target.
    bool qualifies(const std::string& tag, int objectLayer) const;
};

}  // namespace game
