#pragma once

#include <functional>
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "packages/carphysics/behavior_preset.h"
#include "packages/carphysics/car_input.h"

namespace bl {
class Component;
class Engine;
class Image;
}  // namespace bl

namespace bl::carphysics {

class CarController;
class CarHooks;

// On-screen steering: 0 the arrow buttons, 1 tilting the phone, 2 the steering wheel.
enum class MobileController { Arrows = 0, Tilt = 1, SteeringWheel = 2 };

// The package's scene-wide state: the player's car, where its inputs come from, the handling
// preset, the HUD's nitro gauge and the game's hooks.
class CarPhysics final : public EngineSystem {
  public:
    // The package of `engine`, made the first time anything asks.
    static CarPhysics& of(Engine& engine);
    // The running engine's.
    static CarPhysics& current();

    // The player's car, or null: entry zones set and clear it, everything else reads it.
    CarController* activePlayerVehicle() const { return active_.get(); }
    void setActivePlayerVehicle(CarController* car) { active_ = car; }
    // The camera and the player's inputs follow `car`; it becomes the active player vehicle.
    void registerPlayerVehicle(CarController& car);
    // No car takes the player's inputs any more.
    void deregisterPlayerVehicle();

    // Starts the engine (on) or kills it (off).
    static void setEngine(CarController& car, bool on);
    static void startEngine(CarController& car);
    // Puts the car at a pose at once; its speed is kept unless `resetVelocity`.
    static void transport(CarController& car, Vector3 position, Quaternion rotation,
                          bool resetVelocity = false);

    // Handling preset of the player's car (BehaviorPreset indices; the game uses 1 and 3).
    // Unknown indices are refused with a log line.
    void setBehavior(int index);
    int behavior() const { return behavior_; }
    const BehaviorPreset& preset() const;
    // 0, 1 or 2 (see MobileController); others are refused with a log line.
    void setMobileController(int mode);
    MobileController mobileController() const { return mobile_; }

    // An on-screen control feeding one input. It falls silent when `owner` is destroyed; the
    // keyboard ("Vertical", "Horizontal", "Jump", left shift) drives every input no control
    // feeds, and adds to those it does, so a desktop player can always drive.
    void setInputSource(CarInput input, const Component& owner, std::function<float()> read);
    void clearInputSource(CarInput input);
    // The player's inputs as they stand now.
    CarInputs playerInputs(Engine& engine) const;

    // Left shift feeds the nitro input; off when the game's nitro button takes that key.
    bool keyboardNitro = true;

    // The HUD image whose fill shows the player's nitro (the nitro button's gauge).
    Ref<Image> nitroGauge;

    // The game's hooks for the scene `scene` (World scene id); they go with that scene.
    void setHooks(std::shared_ptr<CarHooks> hooks, int scene);
    CarHooks* hooks() const { return hooks_.get(); }

    void sceneUnloading(int scene) override;

  private:
    struct Source {
        Ref<Component> owner;
        std::function<float()> read;
    };
    float sourced(CarInput input, bool* fed) const;

    Ref<CarController> active_;
    int behavior_ = 3;
    MobileController mobile_ = MobileController::Arrows;
    Source sources_[5];
    std::shared_ptr<CarHooks> hooks_;
    int hooksScene_ = 0;
};

}  // namespace bl::carphysics
