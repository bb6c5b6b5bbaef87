#pragma once

#include <functional>
#include <string>

namespace bl {
class GameObject;
}
namespace bl::carphysics {
class CarController;
}
class BoatHandler;

// The steps of the gameplay scene that belong to systems wired in beside the controller: the
// cut scenes, the mission results, the pet, the phone, the siren, the pursuit triggers, the
// drift score, the pick-ups, the offer clock, the loading overlay and the helicopter's and
// boat's own controls. Each is empty until its system is wired in, and an empty step is
// skipped, so the scene plays without them.
struct GameplayHooks {
    // Start and main loop.
    std::function<void()> RemoveAddBts;        // the ad-free offer button follows the ad state
    std::function<void()> NewCutScene;         // the opening cut scene, 0.05 s after start
    std::function<void()> SpeedMissionChecks;  // each frame, before the countdown
    std::function<void()> failedDialogue;      // the mission-failed panel after a time-out
    std::function<void()> MissionsDataFalse;   // the mission state cleared after a time-out
    // The loading overlay: loads the named scene behind the loading screen.
    std::function<void(const std::string& sceneName)> LoadScene;

    // Entering and leaving vehicles.
    std::function<void()> PetsFalse;          // the pet goes with the officer into a vehicle
    std::function<void()> Petstrue;           // and comes back beside him
    std::function<void()> PlayerSet;          // the phone follows what the player uses
    std::function<void()> DisableWannaWatch;  // the phone back on its main page
    std::function<void()> SirenOff;           // the siren's OnSiren cleared and SirenChange run
    std::function<void(bool on)> Manager;     // the drift score counter, on while driving
    std::function<void()> OnetimeFill;        // the pick-ups' OnetimeFill cleared
    // The car's pursuit trigger: its Equiped, IsRayCasting and camShake flags.
    std::function<void(bl::carphysics::CarController& car, bool on)> detectPlayer;
    // The car swap: `car`'s pursuit trigger takes the player over (its carShift).
    std::function<void(bl::GameObject& car)> carShift;
    // The helicopter's flight: its system manager, flight controller, fuel, gun and rotors.
    std::function<void(bool on)> HelicopterSystems;
    // The boat's sailing: its system manager, controller, gun, fuel and engine sound.
    std::function<void(BoatHandler& boat, bool on)> BoatSystems;

    // Damage and repair.
    std::function<void()> CarRepairAfterDemage;      // the spike strip re-inflates the tyres
    std::function<void(bool on)> SpinTimerIsRuning;  // the gameplay offer clock
    std::function<void()> CutScenesOnFire;           // the fire cut scene at a stop zone
};
