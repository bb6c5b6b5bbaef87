#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace bl {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace bl

namespace bl::character {

// Walks, runs, turns and jumps a person on a capsule Rigidbody. The capsule floats `stepHeight`
// above the feet (the object's origin) on rays cast down from inside it, so kerbs and stairs up
// to that height are walked onto and slopes are walked down without hopping; walls stop the
// capsule and it slides along them. Moves are relative to the heading of `cameraRig` (stick up
// walks away from the camera). The body's rotation is frozen: this turns it to face the way it
// walks. An Animator on the object hears "Speed" (m/s), "Grounded" and the "Jump" trigger.
class CharacterController : public Component {
  public:
    float walkSpeed = 2.4f;  // m/s
    float runSpeed = 6.0f;   // m/s
    // Upward m/s at take-off: 5 clears about 1.3 m.
    float jumpSpeed = 5.0f;
    float turnSpeed = 720;     // degrees per second toward the way it walks
    float acceleration = 30;   // m/s^2 toward the wanted speed on the ground
    float airControl = 0.3f;   // fraction of that acceleration in the air
    float stepHeight = 0.35f;  // metres: the highest kerb it walks onto
    float maxSlopeAngle = 45;  // degrees: steeper ground does not hold it
    // The camera whose heading the moves follow; absent: world axes (up walks toward +z).
    Ref<GameObject> cameraRig;
    // Reads "Horizontal"/"Vertical" to move, Left Shift or the "Run" button to run and the
    // "Jump" button to jump, each frame. Off: only setMove, setRun and jump move it.
    bool acceptInput = true;

    // x right, y forward, each -1..1 (longer is cut to 1); kept until changed.
    void setMove(Vector2 move);
    Vector2 move() const { return move_; }
    void setRun(bool run) { run_ = run; }
    bool running() const;
    // Jumps at the next physics step it stands on the ground (a press shortly before
    // landing still counts).
    void jump();
    bool isGrounded() const { return grounded_; }
    // Horizontal speed in m/s.
    float speed() const;

    void awake() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

  private:
    struct Ground {
        bool found = false;
        float height = 0;  // world y of the ground under the feet
    };
    Ground probe(const Rigidbody& body) const;
    Vector3 wantedVelocity() const;
    void face(Rigidbody& body, Vector3 direction, float dt);
    Rigidbody* body();

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    Ref<Animator> animator_;
    Vector2 move_;
    Vector2 inputMove_;
    bool run_ = false;
    bool inputRun_ = false;
    bool grounded_ = false;
    float jumpBuffer_ = 0;   // seconds a jump press stays wanted
    float airborneFor_ = 1;  // seconds since take-off; the ground does not hold it meanwhile
    bool missingBodyLogged_ = false;
};

}  // namespace bl::character
