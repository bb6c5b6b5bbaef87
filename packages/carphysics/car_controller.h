#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/raycast_vehicle.h"
#include "packages/carphysics/car_axle.h"
#include "packages/carphysics/car_input.h"

namespace bl {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace bl

namespace bl::carphysics {

class CarAIDriver;
class CarAerodynamics;
class CarDamage;
class CarPhysics;
class CarWheel;
class FuelTank;
struct BehaviorPreset;

enum class DriveType { RearWheels, FrontWheels, AllWheels };

// Drives a car: engine and gearbox, brakes, steering, nitro and the handling preset, on the
// raycast vehicle it hangs the CarWheel children on. Inputs come from the player while this is
// the active player vehicle and may be controlled, from the AI driver when the car has an
// enabled one, and otherwise the handbrake holds the car. A disabled controller leaves the car
// parked on its wheels with the brakes on.
class CarController : public Component {
  public:
    CarController();
    ~CarController() override;

    // Takes the player's inputs (while the active player vehicle).
    bool canControl = false;
    // The engine runs: it drives, revs and burns fuel.
    bool engineRunning = false;

    DriveType driveType = DriveType::RearWheels;
    float maxEngineTorque = 420;  // newton-metres at the crankshaft
    float maxSpeed = 260;         // km/h
    float maxReverseSpeed = 45;   // km/h
    float brakeDeceleration = 9;  // m/s^2 at full brake
    float idleRPM = 800;
    float maxRPM = 7000;
    std::vector<float> gearRatios{3.4f, 2.3f, 1.7f, 1.3f, 1.05f, 0.86f};
    float reverseRatio = 3.2f;
    float finalDrive = 3.6f;
    // Nitro: extra engine push and top speed while held, drained and refilled per second.
    float nitroMultiplier = 1.6f;
    float nitroSpeedBonus = 40;  // km/h
    float nitroDrainRate = 0.25f;
    float nitroRefillRate = 0.1f;

    // Sparks at the contact of a hard knock (optional) and the crash sound (optional).
    Ref<ParticleSystem> contactSparks;
    Ref<AudioSource> crashSound;

    // Signed speed in km/h over the car's floor plane, negative while it rolls backwards.
    float speed() const;
    float engineRPM() const { return rpm_; }
    // 1.. forward, -1 reverse, 0 neutral.
    int currentGear() const { return gear_; }
    // 0..1.
    float nitro() const { return nitro_; }
    void setNitro(float amount);
    bool nitroActive() const { return nitroActive_; }

    void startEngine();
    void killEngine();

    const std::vector<CarWheel*>& wheels() const { return wheels_; }
    std::vector<CarAxle>& axles() { return axles_; }
    const std::vector<CarAxle>& axles() const { return axles_; }
    Rigidbody* body() const;
    RaycastVehicle* vehicle() const { return vehicle_.get(); }
    CarDamage* damage() const;
    CarAerodynamics* aerodynamics() const;
    CarAIDriver* aiDriver() const;
    FuelTank* fuelTank() const;
    // The inputs the car drives with (refreshed each frame and step).
    const CarInputs& inputs() const { return inputs_; }
    // Whether the player drives this car now.
    bool isPlayerControlled() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    void hangWheels();
    void readInputs(float dt);
    const BehaviorPreset& handling() const;
    CarPhysics& package() const;
    void drive(float dt);
    void assist(float dt, const BehaviorPreset& p, Quaternion rotation, Vector3 velocity);
    static float speedOf(Quaternion rotation, Vector3 velocity);
    float drivenWheelRPM() const;

    // Looked up once: the body and the package live as long as the car.
    Ref<Rigidbody> body_;
    CarPhysics* package_ = nullptr;
    mutable Ref<CarAIDriver> ai_;
    mutable std::size_t componentsSeen_ = 0;
    std::unique_ptr<RaycastVehicle> vehicle_;
    std::vector<CarWheel*> wheels_;
    std::vector<CarAxle> axles_;
    CarInputs inputs_;
    float steerAngle_ = 0;  // radians, smoothed
    float rpm_ = 0;
    int gear_ = 0;
    bool reversing_ = false;
    float nitro_ = 1;
    bool nitroActive_ = false;
    float lastYaw_ = 0;
};

}  // namespace bl::carphysics
