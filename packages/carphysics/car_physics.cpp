/*
 * Holds the player's car, handling preset, control scheme and game hooks for one engine, and
 * merges keyboard, tilt and on-screen controls into a single CarInputs. of() adds the system to
 * the engine on first request. Control sources are kept as callbacks and polled afresh in each
 * playerInputs() call, so no input value is stored between calls. The setters for preset and
 * control scheme check their argument first and keep the old value when it is refused.
 */
#include "packages/carphysics/car_physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_hooks.h"

namespace bl::carphysics {

CarPhysics& CarPhysics::of(Engine& engine) {
    if (CarPhysics* c = engine.system<CarPhysics>()) return *c;
    return engine.addSystem(std::make_unique<CarPhysics>());
}

CarPhysics& CarPhysics::current() {
    return of(Engine::current());
}

void CarPhysics::registerPlayerVehicle(CarController& car) {
    active_ = &car;
}

void CarPhysics::deregisterPlayerVehicle() {
    active_.reset();
}

void CarPhysics::setEngine(CarController& car, bool on) {
    on ? car.startEngine() : car.killEngine();
}

void CarPhysics::startEngine(CarController& car) {
    car.startEngine();
}

void CarPhysics::transport(CarController& car, Vector3 position, Quaternion rotation,
                           bool resetVelocity) {
    // A car with a body is moved through that body; without one the transform is set directly and
    // there is no velocity to reset.
    Rigidbody* body = car.body();
    if (!body) {
        car.transform().setPositionAndRotation(position, rotation);
        return;
    }
    body->setPosition(position);
    body->setRotation(rotation);
    if (resetVelocity) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

void CarPhysics::setBehavior(int index) {
    if (!BehaviorPreset::get(index)) {
        logWarning("car handling preset ", index, " does not exist; it stays ", behavior_);
        return;
    }
    behavior_ = index;
}

const BehaviorPreset& CarPhysics::preset() const {
    // The lookup is dereferenced unchecked because setBehavior() stores only indices that have a
    // preset; the initial index must have one too.
    return *BehaviorPreset::get(behavior_);
}

void CarPhysics::setMobileController(int mode) {
    if (mode < 0 || mode > 2) {
        logWarning("mobile controller ", mode, " is not 0, 1 or 2; it stays ",
                   static_cast<int>(mobile_));
        return;
    }
    mobile_ = static_cast<MobileController>(mode);
}

void CarPhysics::setInputSource(CarInput input, const Component& owner,
                                std::function<float()> read) {
    // The enum value is the array index, so sources_ needs a slot for every CarInput. A new source
    // replaces the old one, and the owner is kept only to test whether it still exists.
    sources_[static_cast<int>(input)] = {Ref<Component>(const_cast<Component*>(&owner)),
                                         std::move(read)};
}

void CarPhysics::clearInputSource(CarInput input) {
    sources_[static_cast<int>(input)] = {};
}

float CarPhysics::sourced(CarInput input, bool* fed) const {
    const Source& s = sources_[static_cast<int>(input)];
    *fed = s.owner && s.read;
    // The callback is not run once its owner is gone, so it may use the owner's data. An unfed
    // input reads 0.
    return *fed ? s.read() : 0.0f;
}

CarInputs CarPhysics::playerInputs(Engine& engine) const {
    const Input& in = engine.input();
    const float vertical = in.getAxis("Vertical");
    auto pedal = [&](CarInput which, float keyboard) {
        bool fed = false;
        const float v = sourced(which, &fed);
        // The stronger of the two wins, they are not summed: a slider at 0.4 with the axis at 0.3
        // gives 0.4.
        return std::clamp(std::max(v, keyboard), 0.0f, 1.0f);
    };
    CarInputs out;
    out.throttle = pedal(CarInput::Throttle, std::max(vertical, 0.0f));
    // One axis serves both pedals: -0.6 gives throttle 0 and brake 0.6.
    out.brake = pedal(CarInput::Brake, std::max(-vertical, 0.0f));
    out.handbrake = pedal(CarInput::Handbrake, in.getButton("Jump") ? 1.0f : 0.0f);
    out.nitro = pedal(CarInput::Nitro, keyboardNitro && in.getKey(Key::LeftShift) ? 1.0f : 0.0f);

    float steer = 0;
    if (mobile_ == MobileController::Tilt) {
        // Tilting the phone a quarter turn sideways is full lock; small tilts are ignored.
        const float x = in.acceleration().x;
        // A reading of 0.3 steers 0.6, and from 0.5 upwards the result is clamped to full lock.
        steer = std::fabs(x) < 0.05f ? 0.0f : std::clamp(x * 2.0f, -1.0f, 1.0f);
    } else {
        bool fed = false;
        steer = sourced(CarInput::Steer, &fed);
    }
    const float keyboard = in.getAxis("Horizontal");
    // The larger deflection decides, whatever its sign: 0.4 from the screen and -1 from the keys
    // steer -1.
    if (std::fabs(keyboard) > std::fabs(steer)) steer = keyboard;
    out.steer = std::clamp(steer, -1.0f, 1.0f);
    return out;
}

void CarPhysics::setHooks(std::shared_ptr<CarHooks> hooks, int scene) {
    hooks_ = std::move(hooks);
    hooksScene_ = scene;
}

void CarPhysics::sceneUnloading(int scene) {
    // Comparing ids keeps hooks that were already installed for another scene when the old one
    // unloads.
    if (scene == hooksScene_) hooks_.reset();
}

}  // namespace bl::carphysics
