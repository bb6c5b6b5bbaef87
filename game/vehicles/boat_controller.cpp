/*
 * Drives a boat with physics forces while it touches water and has fuel. The collision and trigger
 * callbacks keep `onWater` current through touchWater, and fixedUpdate reads it to apply thrust,
 * drag, turning and fuel use. lateUpdate then shows the speed and levels the roll. Damage and an
 * empty tank do not stop the boat here; they open panels through the game controller. `Instance`
 * follows the boat that woke or was enabled last.
 */
#include "game/vehicles/boat_controller.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/boat_system_manager.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gasoline.h"

namespace game {

namespace mathf = bl::mathf;

bl::Ref<BoatController> BoatController::Instance;

void BoatController::awake() {
    Instance = this;
    // Keeps the starting health before any damage lowers it.
    TotalHealth = Health;
}

void BoatController::onEnable() {
    Instance = this;
}

void BoatController::onDestroy() {
    // Clears the reference only if it is still this boat's, so destroying an old boat does not
    // drop a newer one.
    if (Instance == this) Instance.reset();
}

void BoatController::start() {
    if (!rb) rb = getComponent<bl::Rigidbody>();
}

float BoatController::CurrentSpeed() const {
    // Metres per second to km/h: 10 m/s reads as 36. Without a body the speed is 0.
    return rb ? rb->velocity().magnitude() * 3.6f : 0;
}

bool BoatController::fuelLeft() const {
    // A boat with no fuel component counts as empty and gets no thrust.
    return fuel && fuel->CurrentFuel > 0;
}

void BoatController::ShowHealth() {
    if (!canvas) return;
    if (canvas->Text_Health) {
        canvas->Text_Health->text =
            "HEALTH: " + std::to_string(static_cast<int>(std::nearbyint(Health)));
    }
    if (canvas->Health_Value) canvas->Health_Value->setFillAmount(Health / 100);
}

void BoatController::GetDamage(int Damage) {
    Health -= static_cast<float>(Damage);
    const bool wrecked = Health <= 0;
    // Clamped before the display is refreshed: 30 damage at 20 health gives -10 but shows 0. The
    // repair panel is asked for afterwards, and again on a further hit at 0.
    if (wrecked) Health = 0;
    ShowHealth();
    if (wrecked && GameController::instance) GameController::instance->BoatRepairPanelTrue();
}

void BoatController::ExplodeBoat() {
    // Leaves the cockpit view while the boat still exists; its destruction follows 0.1 s later.
    if (manager && manager->cameraType == CameraType::Interior_FPS) manager->SwitchCamera();
    if (ExplosionParticle) {
        ExplosionParticle.instantiate(gameObject().world(), transform().position(),
                                      transform().rotation());
    }
    gameObject().world().destroy(gameObject(), 0.1f);
    if (canvas) canvas->Hide_GameUI();
}

void BoatController::fixedUpdate() {
    if (!rb) return;
    const bl::Input& input = engine().input();
    moveInput = input.getAxis("Vertical");
    rotateInput = input.getAxis("Horizontal");
    const float dt = engine().time().deltaTime();
    if (fuelLeft() && onWater) {
        const bl::Vector3 thrust = transform().forward() * (moveInput * moveForce);
        // The limit holds back thrust alone, in reverse as well; drag below still acts, so a boat
        // above MaxSpeed slows down. Acceleration mode makes the result independent of mass.
        if (CurrentSpeed() < MaxSpeed) rb->addForce(thrust, bl::ForceMode::Acceleration);
        // Water drag per axis of the boat: it glides forward and hardly slides sideways.
        const bl::Vector3 local = transform().inverseTransformDirection(rb->velocity());
        // Drag opposes each local component of velocity: sliding sideways at 2 m/s with a drag.x
        // of 3 gives -6 on that axis. It is turned back to world space before it is applied.
        const bl::Vector3 resist{-local.x * drag.x, -local.y * drag.y, -local.z * drag.z};
        rb->addForce(transform().transformDirection(resist), bl::ForceMode::Acceleration);
        const bl::Vector3 v = rb->velocity();
        // A boat that is nearly at rest cannot turn on the spot.
        if (std::fabs(v.x) > 0.1f || std::fabs(v.y) > 0.1f || std::fabs(v.z) > 0.1f) {
            const bl::Quaternion yaw =
                bl::Quaternion::angleAxis(rotateInput * rotateTorque * dt, bl::Vector3::up());
            // Multiplying on the left turns the boat about the world's vertical, even when the
            // hull is tilted.
            rb->setRotation(yaw * rb->rotation());
        }
        // With no throttle the tilt loses 5% per physics step, so 4 becomes 3.8. Full throttle
        // adds 5 a second and reaches the limit of 4 from level in 0.8 s.
        if (moveInput == 0) rotationX += (0 - rotationX) * 0.05f;
        rotationX = mathf::clamp(rotationX + moveInput * dt * 5, -4, 4);
        if (BoatBody) {
            // Only the visible body is pitched; the rigid body keeps its own rotation.
            bl::Vector3 angles = BoatBody->transform().localEulerAngles();
            angles.x = -rotationX;
            BoatBody->transform().setLocalEulerAngles(angles);
        }
        // The magnitude makes reverse cost as much as forward. Throttle held above MaxSpeed burns
        // fuel too, although no thrust is applied then.
        fuel->CurrentFuel -= thrust.magnitude() * dt * fuel->FuelConsumptionRate;
        // Asked once per emptied tank, since fuelLeft() is false on the next step and this branch
        // is skipped.
        if (fuel->CurrentFuel <= 0 && GameController::instance) {
            GameController::instance->BoatRefuelPanelTrue();
        }
    }
    // Outside the branch, so the gauge is refreshed on land and after refuelling too.
    if (fuel) fuel->UpdateGauge();
}

void BoatController::lateUpdate() {
    if (canvas && canvas->Text_Speed) {
        canvas->Text_Speed->text = std::to_string(static_cast<int>(std::nearbyint(CurrentSpeed())));
    }
    if (!rb || !onWater || !fuelLeft()) return;
    // Back on an even keel: roll eases out, heading and pitch stay.
    const bl::Vector3 e = rb->rotation().eulerAngles();
    const bl::Quaternion level = bl::Quaternion::euler(e.x, e.y, 0);
    // Clamped so that a long frame stops at level instead of overshooting it.
    const float t = mathf::clamp01(rotationSpeed * engine().time().deltaTime());
    rb->setRotation(bl::Quaternion::slerp(rb->rotation(), level, t));
}

void BoatController::touchWater(bool on) {
    // Set before the particle test, because a boat without that effect must still be able to sail.
    onWater = on;
    if (!waterTouchingParticle) return;
    // The stay callbacks arrive repeatedly, so an effect already playing is not started again.
    if (on && !waterTouchingParticle->isPlaying()) waterTouchingParticle->play();
    if (!on) waterTouchingParticle->stop();
}

// Water may be a trigger or a solid collider; both kinds of callback feed the same flag.
void BoatController::onTriggerStay(bl::Collider& other) {
    if (other.gameObject().tag() == "Water") touchWater(true);
}

void BoatController::onTriggerExit(bl::Collider& other) {
    if (other.gameObject().tag() == "Water") touchWater(false);
}

// While the player sails, the sea is solid and the boat rides on it.
void BoatController::onCollisionEnter(const bl::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag() != "Water") return;
    touchWater(true);
    // A splash needs an impact above 10 m/s, which is 36 km/h, and a contact point to appear at;
    // the list is tested before its first entry is read.
    if (splashParticle && collision.relativeVelocity.magnitude() > 10 &&
        !collision.contacts.empty()) {
        splashParticle.instantiate(gameObject().world(), collision.contacts.front().point,
                                   bl::Quaternion::identity());
    }
}

// Leaving one of two touching water colliders clears the flag; the stay callback of the other sets
// it again.
void BoatController::onCollisionStay(const bl::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag() == "Water") touchWater(true);
}

void BoatController::onCollisionExit(const bl::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag() == "Water") touchWater(false);
}

}  // namespace game
