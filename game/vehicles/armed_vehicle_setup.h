#pragma once

#include "engine/core/component.h"

namespace game {

class GameCanvas;
class RadarSystem;

// How the player's armed vehicles are driven and seen.
enum class ControllerType { KeyboardMouse = 0, Mobile = 1 };
enum class CameraType { Interior_FPS = 0, Outdoor_TPS = 1 };

// What the helicopter's and the boats' set-ups share: mobile or keyboard controls laid out on
// the HUD, the cockpit or the outside camera (C, or the HUD's camera button, switches), and the
// radar. Switched on while the player uses the vehicle; switched off, both cameras go.
class ArmedVehicleSetup : public bl::Component {
  public:
    ControllerType controllerType = ControllerType::Mobile;
    CameraType cameraType = CameraType::Outdoor_TPS;
    bool ShowRadar = true;
    bl::Ref<bl::GameObject> cameraFPS;
    bl::Ref<bl::GameObject> cameraTPS;
    bl::Ref<GameCanvas> canvas;
    bl::Ref<RadarSystem> radar;  // the HUD's radar, given the vehicle while it is used

    // The camera the player sees through now (its object).
    bl::GameObject* GetCamera() const;
    // Cockpit to outside and back, while the camera button shows.
    void SwitchCamera();
    // Turns on the camera of `cameraType` (outside when there is no cockpit camera).
    void ApplyCamera();

    void onEnable() override;
    void onDisable() override;
    void update() override;

  protected:
    // After the camera is chosen: `outside` when the outside camera shows.
    virtual void cameraApplied(bool /*outside*/) {}
    // After the controls are laid out and the camera chosen, on every switch-on.
    virtual void switchedOn() {}
};

}  // namespace game
