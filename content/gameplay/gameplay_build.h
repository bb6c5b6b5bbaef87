#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {
class CharStats;
class GameCanvas;
class RadarSystem;
class GameController;
class HealthManager;
}  // namespace game
namespace bl {
class Camera;
class Light;
class Slider;
class World;
}  // namespace bl
namespace bl::carphysics {
class CarCamera;
}
namespace bl::motorbike {
class BikeCameraHud;
class BikeFollowCamera;
}  // namespace bl::motorbike

namespace content {

using game::CharStats;
using game::GameCanvas;
using game::GameController;
using game::HealthManager;
using game::RadarSystem;

// What the gameplay scene's builders share while they put the scene together: the scripts
// they fill in and the scene-wide parts several of them point at.
struct GameplayBuild {
    bl::World& world;
    GameController& game;
    CharStats& officer;
    HealthManager& health;
    bl::Ref<bl::carphysics::CarCamera> carCamera;
    bl::Ref<bl::motorbike::BikeFollowCamera> bikeCamera;
    bl::Ref<bl::motorbike::BikeCameraHud> bikeHud;
    // The radars of the helicopter's and the boats' HUDs, which enemies and missions mark.
    bl::Ref<RadarSystem> heliRadar;
    bl::Ref<RadarSystem> boatRadar;
};

// Clicking `button` runs `fn` on `target` while the target exists. Returns the button's
// object, for the builder to hold.
template <class T>
bl::GameObject& onClick(bl::Button& button, T& target, void (T::*fn)()) {
    bl::Ref<T> ref(&target);
    button.onClick.add([ref, fn] {
        if (ref) ((*ref).*fn)();
    });
    return button.gameObject();
}

using ButtonRef = bl::Ref<bl::GameObject>;

// The on-screen buttons that keys and gamepad buttons press, as their builders made them.
struct OnFootButtons {
    ButtonRef enterCar, enterBike, enterHelicopter, enterBoat, unlock, changePet, changeCharacter;
};
struct VehicleButtons {
    ButtonRef exitCar, exitBike, exitHelicopter, exitBoat, swapCar;
    ButtonRef bikeNitro, bikeJump, bikeReset, bikeSiren;
};
struct TopBarButtons {
    ButtonRef reset, pause;
};
struct DialogueButtons {
    ButtonRef resume, restart, mainMenu, settings, settingsSave, repairOnAd, repairOnCash,
        damageFail, failedRestart, failedMainMenu;
};

// The cameras that follow the officer and each vehicle, as buildCameras made them.
struct GameplayCameras {
    bl::Camera& onFoot;
    bl::Camera& car;
    bl::Camera& bike;
    bl::Camera& boat;
    bl::GameObject& carRig;
    bl::GameObject& bikeRig;
    bl::GameObject& boatRig;
};

// The helicopter's parts that its HUD, its weapons and the scene's guidance point at.
struct HelicopterParts {
    bl::GameObject& model;
    bl::GameObject& mainRotor;
    bl::GameObject& tailRotor;
    bl::GameObject& cameraRig;
    bl::Camera& camera;
};

// The on-foot HUD: its buttons and its page, where the pets' throw buttons go.
struct OnFootHud {
    OnFootButtons buttons;
    bl::GameObject& page;
};

// The vehicle HUD: its buttons, the car's page, which the pick-ups and the police tools fill
// in, and the helicopter's and the boat's pages (hidden) that their armed HUDs fill in.
struct VehicleHud {
    VehicleButtons buttons;
    bl::GameObject& carPage;
    bl::GameObject& helicopterPage;
    bl::Slider& helicopterLift;
    bl::GameObject& boatPage;
};

// An armed vehicle's HUD page: its canvas and its radar.
struct ArmedHud {
    GameCanvas& canvas;
    RadarSystem& radar;
};

}  // namespace content
