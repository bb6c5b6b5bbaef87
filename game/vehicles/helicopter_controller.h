#pragma once

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"

namespace bl {
class Rigidbody;
}

namespace game {

class Gasoline;
class GameCanvas;
class HeliRotorController;
class HelicopterSystemManager;

// Flies the helicopter: each physics step it reads the stick and the throttle, lifts the body
// toward the height the throttle asks for, turns and pushes it forward, tilts it for show and
// burns fuel. Switched on while the player flies it.
class HelicopterController : public bl::Component {
  public:
    static bl::Ref<HelicopterController> Instance;

    float Health = 100;
    float TotalHealth = 100;
    bl::Ref<bl::Rigidbody> HelicopterModel;
    bl::Ref<HeliRotorController> MainRotorController;
    bl::Ref<HeliRotorController> SubRotorController;
    std::uint32_t GroundMaskLayer = 1;
    float TurnForce = 3;
    float ForwardForce = 10;
    float ForwardTiltForce = 20;  // degrees nose down at full forward stick
    float TurnTiltForce = 30;     // degrees of bank at full side stick
    float EffectiveHeight = 100;  // metres at which the lift fades to nothing
    float Speed = 20;             // copied into ForwardForce at start
    float turnTiltForcePercent = 1.5f;
    float turnForcePercent = 1.3f;
    bl::Ref<bl::ParticleSystem> Particle_Motor_Left;
    bl::Ref<bl::ParticleSystem> Particle_Motor_Right;
    float distanceToGround = 0;
    bl::Vector3 pointToGround;
    bl::Vector2 hMove;  // stick: x side, y forward
    bl::Vector2 hTilt;  // smoothed bank and pitch (degrees)
    float hTurn = 0;
    bool IsOnGround = false;
    bl::Template HelicopterExplosionParticle;

    bl::Ref<Gasoline> fuel;
    bl::Ref<GameCanvas> canvas;
    bl::Ref<HelicopterSystemManager> manager;
    bl::Ref<bl::AudioSource> engineSound;

    // Throttle ÷ 10; sets the rotors' speeds and the engine's pitch.
    float EngineForce() const { return engineForce_; }
    void setEngineForce(float value);
    // The throttle moved to `value` (0..100); ignored with an empty tank.
    void MotorUpdate(float value);
    // A weapon hit.
    void GetDamage(int damage);
    void ExplodeHelicopter();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const bl::Collision& collision) override;
    void onCollisionExit(const bl::Collision& collision) override;
    void onDestroy() override;

  private:
    void readInput();
    void lift();
    void move();
    void tilt();
    void burnFuel();
    float engineForce_ = 0;
    int groundContacts_ = 0;
};

}  // namespace game
