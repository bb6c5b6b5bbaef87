/*
 * Flies the helicopter in a fixed sequence each physics step: input, lift, movement, tilt, fuel.
 * Input reaches the body by two routes, the stick through hMove and the throttle through the HUD
 * slider, whose change comes back as MotorUpdate. MotorUpdate sets both the engine force and
 * EffectiveHeight, the height at which lift fades out. Collisions with objects tagged "Ground"
 * maintain IsOnGround, which gates stick input and arcade lift.
 */
#include "game/vehicles/helicopter_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/heli_rotor_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "game/vehicles/helicopter_system_manager.h"

namespace game {

namespace mathf = bl::mathf;

bl::Ref<HelicopterController> HelicopterController::Instance;

namespace {

// Throttle steps per physics step from the keys (the slider runs 0..100).
constexpr float kThrottleUpPerStep = 1;
constexpr float kThrottleDownPerStep = 2;
// Below this lift the arcade model lets the helicopter sink.
constexpr float kArcadeMinimumLift = 6;

}  // namespace

void HelicopterController::awake() {
    Instance = this;
    TotalHealth = Health;
}

void HelicopterController::onDestroy() {
    if (Instance == this) Instance.reset();
}

void HelicopterController::start() {
    ForwardForce = Speed;
    // A rotor that is already assigned wins; otherwise the first direct child carrying one is
    // taken, and deeper descendants are not searched.
    if (!MainRotorController) {
        for (bl::Transform* child : transform().children()) {
            if (auto* rotor = child->gameObject().getComponent<HeliRotorController>()) {
                MainRotorController = rotor;
                break;
            }
        }
    }
}

// Full throttle of 100 arrives here as 10: the main rotor turns at 800 degrees per second, the
// second at 400, and the engine pitch is 0.25.
void HelicopterController::setEngineForce(float value) {
    if (MainRotorController) MainRotorController->setRotarSpeed(value * 80);
    if (SubRotorController) SubRotorController->setRotarSpeed(value * 40);
    if (engineSound) engineSound->pitch = mathf::clamp(value / 40, 0, 1.2f);
    engineForce_ = value;
}

void HelicopterController::MotorUpdate(float value) {
    // Ignoring the throttle on a dry tank lets burnFuel run the engine down and move the slider
    // without the slider starting it again.
    if (!fuel || fuel->CurrentFuel <= 0) return;
    // One slider value sets both limits: 60 gives a ceiling of 60 and an engine force of 6.
    EffectiveHeight = value > 0 ? value : 0;
    setEngineForce(value / 10);
    if (Particle_Motor_Left) Particle_Motor_Left->play();
    if (Particle_Motor_Right) Particle_Motor_Right->play();
}

void HelicopterController::GetDamage(int damage) {
    Health -= static_cast<float>(damage);
    if (HelicopterStats* stats = HelicopterStats::instancce.get()) {
        // GotHit takes 10 off again, so 10 is added first. With Health 100 and damage 20, Health
        // becomes 80, the stats get 90 and GotHit leaves them at 80.
        stats->HeliCurrentHealth = Health + 10;
        stats->GotHit();
    }
}

void HelicopterController::ExplodeHelicopter() {
    if (manager && manager->cameraType == CameraType::Interior_FPS) manager->SwitchCamera();
    if (HelicopterExplosionParticle) {
        HelicopterExplosionParticle.instantiate(gameObject().world(), transform().position(),
                                                transform().rotation());
    }
    gameObject().world().destroy(gameObject(), 0.1f);
    if (canvas) canvas->Hide_GameUI();
}

void HelicopterController::onCollisionEnter(const bl::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag() == "Ground") {
        // Contacts are counted because the helicopter can touch several ground colliders at once;
        // leaving one of two must not clear IsOnGround.
        ++groundContacts_;
        IsOnGround = true;
    }
}

void HelicopterController::onCollisionExit(const bl::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag() == "Ground") {
        // The floor of 0 keeps an exit without a counted enter from upsetting later landings.
        groundContacts_ = std::max(0, groundContacts_ - 1);
        IsOnGround = groundContacts_ > 0;
    }
}

void HelicopterController::fixedUpdate() {
    // The helpers below dereference HelicopterModel without a check and rely on this one.
    if (!HelicopterModel) return;
    // Goes first, since move and tilt use the hMove it writes.
    readInput();
    lift();
    move();
    tilt();
    burnFuel();
}

void HelicopterController::readInput() {
    const bl::Input& input = engine().input();
    // A gamepad's triggers feed "Vertical" for the cars and "Lift" alone: here they are the
    // throttle, not the stick.
    const float lever = input.getAxis("Lift");
    // Taking the lever out cancels the triggers' share: a fully pressed trigger gives Vertical 1
    // and Lift 1, hence 0 forward. The clamp covers stick and trigger used against each other.
    const bl::Vector2 stick{input.getAxis("Horizontal"),
                            bl::mathf::clamp(input.getAxis("Vertical") - lever, -1, 1)};
    // Without a manager the mobile rules apply, which zero the stick on the ground.
    const bool mobile = !manager || manager->controllerType == ControllerType::Mobile;
    if (mobile) {
        hMove = IsOnGround ? bl::Vector2{} : stick;
    } else if (!IsOnGround) {
        hMove = stick;
    }
    // The throttle keys (Space up, Left Shift down; a gamepad's triggers feed "Lift") work
    // with either controls: a phone has none to press.
    if (!canvas || !canvas->slider_Propeller) return;
    // Key and trigger steps add up, and down is twice as fast as up: both keys together give -1, a
    // lever at 0.5 gives 0.5 and one at -0.5 gives -1.
    float change = 0;
    if (input.getKey(bl::Key::Space)) change += kThrottleUpPerStep;
    if (input.getKey(bl::Key::LeftShift)) change -= kThrottleDownPerStep;
    change += lever > 0 ? lever * kThrottleUpPerStep : lever * kThrottleDownPerStep;
    if (change != 0) canvas->UpdateMotorSlider(canvas->slider_Propeller->value() + change);
}

void HelicopterController::lift() {
    bl::Rigidbody& body = *HelicopterModel;
    const bl::Vector3 down = body.rotation() * bl::Vector3::down();
    bl::RaycastHit hit;
    // The ray follows the body's own down, so it slants when the helicopter is tilted. On a miss
    // the last distance and point are kept.
    if (bl::Physics::raycast(body.position(), down, &hit, 300, GroundMaskLayer,
                             bl::QueryTriggers::Ignore)) {
        distanceToGround = hit.distance;
        pointToGround = hit.point;
    }
    const float y = body.position().y;
    // The share of lift left at this height: with EffectiveHeight 50 and y 20 it is 0.6, and from
    // 50 upwards it is 0. Below y 0 it is full, and an EffectiveHeight of 0 gives none at or above
    // y 0.
    const float r = y < 0 ? 1 : 1 - mathf::clamp01(EffectiveHeight > 0 ? y / EffectiveHeight : 1);
    const float force = body.mass() * r * engineForce_;
    const bool simulator = manager && manager->gameType == GameType::Simulator;
    // The simulator pushes along the body's own up and leaves the rest to physics, so a tilt also
    // moves it sideways. The arcade code below sets the height directly.
    if (simulator) {
        body.addForce(body.rotation() * bl::Vector3{0, force, 0});
        return;
    }
    float target = 0;
    if (force < kArcadeMinimumLift) {
        body.setUseGravity(true);
    } else {
        body.setUseGravity(false);
        target = force * 3;
        // Held at its height by the step below, not carried on by a fall's speed.
        bl::Vector3 v = body.velocity();
        if (v.y < 0) body.setVelocity({v.x, 0, v.z});
    }
    // Moves 0.5% of the gap per step. With mass 10, share 0.6 and engine force 5, force is 30 and
    // target 90, so y 20 becomes 20.35. In the air with weak lift the target is 0, adding to
    // gravity's pull; on the ground with weak lift the position is left alone.
    if (force >= kArcadeMinimumLift || !IsOnGround) {
        bl::Vector3 p = body.position();
        p.y += (target - p.y) * 0.005f;
        body.setPosition(p);
    }
}

void HelicopterController::move() {
    bl::Rigidbody& body = *HelicopterModel;
    const float dt = engine().time().deltaTime();
    const float x = hMove.x, y = hMove.y;
    // Blends the side stick towards a weaker turn as forward stick grows. With
    // turnTiltForcePercent 1.5, full forward halves x, while no forward stick or a backward one
    // leaves it unchanged.
    const float turn = x + (x * (turnTiltForcePercent - std::fabs(y)) - x) * mathf::clamp01(y);
    // Eases towards the wanted turn rather than jumping; at a 0.02 s step and TurnForce 3 it
    // covers 6% of the gap.
    hTurn += (TurnForce * turn - hTurn) * mathf::clamp01(dt * TurnForce);
    body.addRelativeTorque({0, hTurn * body.mass(), 0});
    // Pulling the stick back gives no backward push, just the nose-up tilt set in tilt.
    body.addRelativeForce({0, 0, std::max(0.0f, ForwardForce * y * body.mass())});
}

void HelicopterController::tilt() {
    bl::Rigidbody& body = *HelicopterModel;
    const float dt = mathf::clamp01(engine().time().deltaTime());
    // Closes a dt-sized part of the gap: at 0.02 s, full side stick moves the bank from 0 to 0.6
    // degrees in the first step.
    hTilt.x += (hMove.x * TurnTiltForce - hTilt.x) * dt;
    hTilt.y += (hMove.y * ForwardTiltForce - hTilt.y) * dt;
    // The heading is read back from the body so that the turn made by move's torque survives while
    // pitch and bank are replaced.
    const float heading = body.rotation().eulerAngles().y;
    body.setRotation(bl::Quaternion::euler(hTilt.y, heading, -hTilt.x));
    // The tilt is set, not simulated: only the turn about the vertical carries on.
    const bl::Vector3 spin = body.angularVelocity();
    body.setAngularVelocity({0, spin.y, 0});
}

void HelicopterController::burnFuel() {
    if (!fuel) return;
    bl::Rigidbody& body = *HelicopterModel;
    if (fuel->CurrentFuel > 0) {
        // Above half throttle fuel burns. At force 10, rate 0.05 and a 0.02 s step that is 0.01
        // per step, or 0.5 a second, so 100 units last 200 seconds. At 5 or below nothing is
        // burned.
        if (engineForce_ > 5) {
            fuel->CurrentFuel -=
                engineForce_ * engine().time().deltaTime() * fuel->FuelConsumptionRate;
            body.setDrag(1);
        } else {
            body.setDrag(0.5f);
        }
        return;
    }
    // A dry engine loses 2.5% of its force per step, 10 to 9.75 and so on, so the rotors and the
    // slider wind down gradually.
    setEngineForce(engineForce_ + (0 - engineForce_) * 0.025f);
    if (canvas) canvas->UpdateMotorSlider(engineForce_ * 10);
    body.setDrag(0);
}

}  // namespace game
