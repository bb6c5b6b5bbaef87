#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"

namespace bl::carphysics {
class CarCamera;
class CarController;
class FuelTank;
}  // namespace bl::carphysics

namespace game {

// One drivable police car's own data: its health, where the officer steps out, how the chase
// camera sits behind it, its brake lights, its levelling in the air and what it does to the
// traffic it rams. The health is not saved: a car keeps its damage for the rest of the scene.
class PlayerStats : public bl::Component {
  public:
    // The car that started last; absent once it is gone.
    static bl::Ref<PlayerStats> Instance;

    float Currenthealth = 100;  // the health bar shows Currenthealth / 100
    float Maxhealth = 100;      // given to the car 1 s after it starts
    bool Lock = false;          // an advertisement unlocks it before the first entry
    bl::Ref<bl::GameObject> CarUnlockObj;
    bl::Ref<bl::GameObject> getOutPos;  // where the officer steps out
    // Chase-camera framing while in this car: metres behind, metres above, degrees down.
    float Distance = 6.5f;
    float Height = 2.2f;
    float Pitch = 8;
    bl::Ref<bl::carphysics::CarCamera> Camera;
    bool camShake = false;
    bool IsRayCasting = false;        // level the car while it flies
    bl::Ref<bl::GameObject> Point1Z;  // origin of the ground probe
    std::uint32_t AligmentGround = 0xffffffffu;
    std::uint32_t GorundLayer = 0xffffffffu;
    float TimeForRot = 2;
    bl::Ref<bl::Rigidbody> Rigidbody1;
    // The linear drag the car's body gets on every physics step on the ground.
    float currentDrag = 0.05f;
    float temp = 0.05f;  // the drag while levelled in the air
    bl::Ref<bl::MeshRenderer> myBody;
    int BrakLightIndex = 0;
    bl::Ref<bl::carphysics::CarController> Player;
    bl::Ref<bl::carphysics::FuelTank> Fuel;
    bl::Ref<bl::GameObject> CarSoundPrefab;
    bl::Ref<bl::GameObject> FreeCarCanvas;
    bl::Ref<bl::GameObject> BlueEnterZone;
    bl::Ref<bl::GameObject> Siren;
    bl::Ref<bl::GameObject> sp;
    bl::Ref<bl::GameObject> HelicopterTransform;

    // Ramming a traffic car faster than this (km/h, either way) wrecks it.
    static constexpr float kRamSpeed = 75;
    // Seconds before a wrecked traffic car goes back to the traffic whole.
    static constexpr float kTrafficRestoreSeconds = 5;

    // Lifts the player's car 3 m and sets it on its heading only (pitch and roll 0).
    void ResetCar();
    // The brake lights on (white) and off (black).
    void OnBrakeDown();
    void OnBrakeUp();
    // The ground probe under Point1Z; the aerodynamics hears whether it found ground.
    void ApplyDownForce();
    void SwitchCamtoCinematic();
    void SwitchCameratoTPS();
    void health();
    void DestroyTraficCar();

    bool groundHit() const { return GroundHit; }

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onCollisionEnter(const bl::Collision& collision) override;

  private:
    void setBrakeLight(bl::Color colour);
    // The player's car's drag, on the ground and now.
    void setPlayerCarDrag(float drag, bool log = true);
    void levelInAir(float dt);

    bl::Ref<bl::GameObject> TrafficCar;
    bl::Ref<bl::GameObject> Particle;
    bool GroundHit = false;
    bl::RaycastHit groundProbe_;
};

}  // namespace game
