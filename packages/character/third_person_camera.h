#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace bl::character {

// The on-foot camera: sits behind and above its target, looking at its head, and follows it
// smoothly. The player orbits it with "Mouse X"/"Mouse Y" while the right mouse button is held,
// by dragging a finger (the left button) across the free screen, away from every on-screen
// control, or with a look stick (look axes that move while the pointer stands still). It swings
// back behind a target that walks away from it, a while after the last orbit, and pulls in in
// front of a wall between it and the target.
class ThirdPersonCamera : public Component {
  public:
    Ref<GameObject> target;
    float distance = 4.5f;     // metres behind the target
    float height = 2.4f;       // metres above the target's feet
    float focusHeight = 1.5f;  // metres above the feet it looks at
    // Degrees per unit of "Mouse X"/"Mouse Y" (a pixel of mouse or finger movement is 0.1).
    float orbitSensitivity = 3;
    float minPitch = -20, maxPitch = 70;  // degrees, positive looking down
    // How quickly it swings behind a target walking away from it (per second), and how long
    // after the last orbit it starts to.
    float followRate = 2;
    float orbitHold = 2;  // seconds
    // How quickly it moves to where it should be (per second); pulling in is immediate.
    float positionRate = 12;
    // Metres it stays in front of a wall.
    float wallMargin = 0.25f;
    bool acceptInput = true;

    // Degrees about the vertical (0 looks toward +z) and down from level.
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    bool isOrbiting() const { return dragging_ || rightHeld_; }
    // Degrees the player turns the view by; the next frame takes them.
    void orbit(float yawDegrees, float pitchDegrees);
    // Puts the camera behind the target at once (after the target was placed somewhere new).
    void snapBehind();

    void onEnable() override;
    void lateUpdate() override;

  private:
    void readInput();
    float restingPitch() const;

    float yaw_ = 0;
    float pitch_ = 0;
    float sinceOrbit_ = 1e6f;  // seconds
    bool placed_ = false;
    bool dragging_ = false;
    bool rightHeld_ = false;
    Vector3 lastTarget_;
    Vector2 lastPointer_;
    float currentDistance_ = 0;
};

}  // namespace bl::character
