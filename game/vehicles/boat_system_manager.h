#pragma once

#include "engine/core/component.h"
#include "game/vehicles/helicopter_system_manager.h"

namespace bl {
class AudioSource;
}

namespace game {

class GameCanvas;
class RadarSystem;
class GunController;

// The boat's set-up: mobile or keyboard controls, cockpit or outside camera, the radar, and
// whether the boat carries its weapons. Switched on while the player sails.
class BoatSystemManager : public bl::Component {
  public:
    static bl::Ref<BoatSystemManager> Instance;

    ControllerType controllerType = ControllerType::Mobile;
    CameraType cameraType = CameraType::Outdoor_TPS;
    bool ShowRadar = true;
    bl::Ref<bl::GameObject> cameraFPS;
    bl::Ref<bl::GameObject> cameraTPS;
    bl::Ref<bl::AudioSource> audioSource;
    bool isWeaponsActive = true;
    bl::Ref<GameCanvas> canvas;
    bl::Ref<RadarSystem> radar;  // the HUD's radar, given the vehicle while it is used
    bl::Ref<GunController> gun;

    bl::GameObject* GetCamera() const;
    void SwitchCamera();
    void ApplyCamera();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::BoatSystemManager;
