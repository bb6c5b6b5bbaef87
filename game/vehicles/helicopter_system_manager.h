#pragma once

#include "engine/core/component.h"

namespace game {

class GameCanvas;
class RadarSystem;

// How the player's armed vehicles are driven and seen.
enum class ControllerType { KeyboardMouse = 0, Mobile = 1 };
enum class CameraType { Interior_FPS = 0, Outdoor_TPS = 1 };
// Arcade flight holds the height the throttle asks for; simulator flight lifts with a force.
enum class GameType { Arcade = 0, Simulator = 1 };

// The helicopter's set-up: mobile or keyboard controls, cockpit or outside camera, the flight
// model, and whether the radar and the cockpit panel show. Switched on while the player flies.
class HelicopterSystemManager : public bl::Component {
  public:
    static bl::Ref<HelicopterSystemManager> Instance;

    ControllerType controllerType = ControllerType::Mobile;
    CameraType cameraType = CameraType::Outdoor_TPS;
    GameType gameType = GameType::Arcade;
    bool ShowCockpit = true;
    bool ShowRadar = true;
    bool MissilesAutoAim = false;
    bl::Ref<bl::GameObject> cameraFPS;
    bl::Ref<bl::GameObject> cameraTPS;
    bl::Ref<GameCanvas> canvas;
    bl::Ref<RadarSystem> radar;  // the HUD's radar, given the vehicle while it is used

    // The camera the player sees through now (its object).
    bl::GameObject* GetCamera() const;
    // Cockpit to outside and back, while the camera button shows.
    void SwitchCamera();
    // Turns on the camera of `cameraType` and places the cockpit panel for it.
    void ApplyCamera();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::GameType;
using game::HelicopterSystemManager;
