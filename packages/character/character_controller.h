#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace bl {
class Rigidbody;
}

namespace bl::character {

// The walking officer on a capsule body: walks and runs relative to the camera rig's heading,
// turns to face where he goes, and jumps when on the ground.
class CharacterController : public Component {
  public:
    float walkSpeed = 3.2f;  // m/s
    float runSpeed = 6.5f;   // m/s
    float jumpSpeed = 5;     // m/s upward at take-off
    Ref<GameObject> cameraRig;
    // Reads "Horizontal"/"Vertical", Left Shift runs, "Jump" jumps.
    bool acceptInput = true;

    // -1..1 per axis, x right, y forward (relative to the camera rig).
    void setMove(Vector2 move) { move_ = move; }
    void setRun(bool run) { run_ = run; }
    void jump() { jumpRequested_ = true; }
    bool isGrounded() const { return grounded_; }
    // Ground speed in m/s.
    float speed() const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

  private:
    Ref<Rigidbody> body_;
    Vector2 move_;
    bool run_ = false;
    bool jumpRequested_ = false;
    bool grounded_ = false;
};

}  // namespace bl::character
