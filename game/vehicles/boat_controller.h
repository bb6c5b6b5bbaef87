#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"

namespace bl {
class Rigidbody;
}

namespace game {

class BoatSystemManager;
class GameCanvas;
class Gasoline;

// Sails a police boat: forward input pushes it along its heading, side input turns it while it
// moves, the water's drag per axis keeps it from sliding sideways, and the hull pitches with
// the throttle. It burns fuel with the thrust and takes missile hits.
class BoatController : public bl::Component {
  public:
    // The boat being sailed (set when its controller is switched on).
    static bl::Ref<BoatController> Instance;

    float moveForce = 10;              // m/s² of thrust per unit of forward input
    float rotateTorque = 10;           // degrees per second per unit of side input
    bl::Ref<bl::GameObject> BoatBody;  // the hull model that pitches
    bl::Ref<bl::Rigidbody> rb;
    bl::Template ExplosionParticle;
    bl::Vector3 drag{6, 4, 0.2f};  // per local axis: side, vertical, forward
    float rotationX = 0;           // hull pitch, -4..4 degrees
    float Health = 100;
    float TotalHealth = 100;
    float moveInput = 0;
    float rotateInput = 0;
    float MaxSpeed = 60;  // km/h above which no thrust is added
    bool onWater = true;
    bl::Template splashParticle;
    bl::Ref<bl::ParticleSystem> waterTouchingParticle;  // the wake
    float rotationSpeed = 1;

    bl::Ref<Gasoline> fuel;
    bl::Ref<GameCanvas> canvas;
    bl::Ref<BoatSystemManager> manager;

    // km/h.
    float CurrentSpeed() const;
    void GetDamage(int Damage);
    void ExplodeBoat();
    // The health label and bar from Health.
    void ShowHealth();

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerStay(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;
    void onCollisionEnter(const bl::Collision& collision) override;
    void onCollisionStay(const bl::Collision& collision) override;
    void onCollisionExit(const bl::Collision& collision) override;
    void onDestroy() override;

  private:
    void touchWater(bool on);
    bool fuelLeft() const;
};

}  // namespace game
