#pragma once

#include "engine/core/component.h"

namespace bl {
class Image;
class RectTransform;
class Slider;
class Text;
namespace touchinput {
class TouchButton;
class TouchStick;
}  // namespace touchinput
}  // namespace bl

namespace game {

class HelicopterController;
class HelicopterSystemManager;
class BoatSystemManager;

// The HUD of the helicopter or of a boat: the stick, the throttle (helicopter), the fuel gauge,
// the ammunition labels and the fire buttons. Holding the machine-gun button fires the gun,
// holding the missile button fires missiles; the gun controller reads `isFiringUpdate`.
class GameCanvas : public bl::Component {
  public:
    bl::Ref<bl::GameObject> button_Missile;
    bl::Ref<bl::GameObject> button_Machinegun;
    bl::Ref<bl::touchinput::TouchStick> joystick;
    bl::Ref<bl::GameObject> button_CameraChange;
    int isFiringUpdate = 0;                // 1 machine gun held, -1 missile requested, 0 none
    bl::Ref<bl::Slider> slider_Propeller;  // the helicopter's throttle, 0..100
    bl::Ref<bl::Slider> Slider_CurrentFuel;
    bl::Ref<bl::Image> Image_CurrentFuel;
    bl::Ref<bl::Text> Text_CurrentFuel;
    bl::Ref<bl::Text> Rem_CurrentFuel;
    bl::Ref<bl::Text> Text_Ammo_Machinegun;
    bl::Ref<bl::Text> Text_Ammo_Missile;
    bl::Ref<bl::Text> Text_Speed;
    bl::Ref<bl::Text> Text_Health;
    bl::Ref<bl::Image> Health_Value;
    bl::Ref<bl::Image> Fuel_Value;
    bl::Ref<bl::Text> Text_Height;  // the helicopter's height above the ground
    bl::Ref<bl::GameObject> GameUI;
    bl::Ref<bl::RectTransform> CockpitUI;
    bl::Ref<bl::GameObject> RadarUI;
    bl::Ref<bl::GameObject> GasolineUI;

    // Whose HUD this is: the helicopter's flight controller and manager, or a boat's manager.
    bl::Ref<HelicopterController> helicopter;
    bl::Ref<HelicopterSystemManager> helicopterManager;
    bl::Ref<BoatSystemManager> boatManager;

    // The throttle slider moved.
    void Propeller_Height_Update();
    void UpdateMotorSlider(float value);
    void Click_Button_MachineGun_Down();
    void Click_Button_Guns_Up();
    void Click_Button_Missle_Down();
    void Click_Button_CameraSwitch();
    void Configure_For_Mobile();
    void Configure_For_PCConsole();
    void Hide_GameUI();

    void start() override;
    void update() override;

  private:
    bool gunHeld_ = false;
    bool missileHeld_ = false;
};

}  // namespace game
