/*
 * Turns touches on the HUD into requests that the vehicle code picks up, and sets which HUD parts
 * show. Each frame the two fire buttons are polled and the result is left in isFiringUpdate, which
 * the gun controller reads in its physics step. The throttle runs both ways: a moved slider ends
 * in the helicopter's MotorUpdate, while the flight code moves the slider through
 * UpdateMotorSlider.
 */
#include "game/vehicles/game_canvas.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/vehicles/boat_system_manager.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_system_manager.h"
#include "packages/touchinput/touch_button.h"
#include "packages/touchinput/touch_stick.h"

namespace game {

namespace {

// A null button, a hidden one and one without a TouchButton all count as released, so hiding a
// button under a finger ends its fire.
bool holding(const bl::Ref<bl::GameObject>& button) {
    if (!button || !button->activeInHierarchy()) return false;
    const auto* touch = button->getComponent<bl::touchinput::TouchButton>();
    return touch && touch->isPressing();
}

}  // namespace

void GameCanvas::start() {
    if (slider_Propeller) {
        bl::Ref<GameCanvas> self(this);
        slider_Propeller->onValueChanged.add([self](float) {
            if (self) self->Propeller_Height_Update();
        });
    }
    // Both panels default to shown. A helicopter manager takes precedence over a boat manager,
    // which has a say in the radar alone.
    bool cockpit = true, radar = true;
    if (helicopterManager) {
        cockpit = helicopterManager->ShowCockpit;
        radar = helicopterManager->ShowRadar;
    } else if (boatManager) {
        radar = boatManager->ShowRadar;
    }
    if (CockpitUI) CockpitUI->gameObject().setActive(cockpit);
    if (RadarUI) RadarUI->setActive(radar);
}

void GameCanvas::update() {
    // The fire buttons are held, not clicked: follow the fingers on them.
    const bool gun = holding(button_Machinegun);
    const bool missile = holding(button_Missile);
    // Acts on the change from up to down, so the latest press wins; if both go down in one frame
    // the missile call runs second and leaves -1.
    if (gun && !gunHeld_) Click_Button_MachineGun_Down();
    if (missile && !missileHeld_) Click_Button_Missle_Down();
    // If one button is let go in the same frame as the other goes down, the new press stands and
    // no release is sent.
    if ((gunHeld_ && !gun && !missile) || (missileHeld_ && !missile && !gun)) {
        Click_Button_Guns_Up();
    }
    // Stored after the comparisons above, which need last frame's state.
    gunHeld_ = gun;
    missileHeld_ = missile;
}

void GameCanvas::Propeller_Height_Update() {
    if (helicopter && slider_Propeller) helicopter->MotorUpdate(slider_Propeller->value());
}

void GameCanvas::UpdateMotorSlider(float value) {
    if (slider_Propeller) slider_Propeller->setValue(value);
}

void GameCanvas::Click_Button_MachineGun_Down() {
    isFiringUpdate = 1;
}

void GameCanvas::Click_Button_Guns_Up() {
    isFiringUpdate = 0;
}

void GameCanvas::Click_Button_Missle_Down() {
    isFiringUpdate = -1;
}

void GameCanvas::Click_Button_CameraSwitch() {
    if (helicopterManager) helicopterManager->SwitchCamera();
    if (boatManager) boatManager->SwitchCamera();
}

void GameCanvas::Configure_For_Mobile() {
    if (joystick) joystick->gameObject().setActive(true);
}

void GameCanvas::Configure_For_PCConsole() {
    if (joystick) joystick->gameObject().setActive(false);
    if (button_CameraChange) {
        if (bl::Transform* caption = button_CameraChange->transform().find("Label")) {
            if (auto* text = caption->gameObject().getComponent<bl::Text>()) {
                text->text = "Camera (C)";
            }
        }
    }
}

void GameCanvas::Hide_GameUI() {
    if (GameUI) GameUI->setActive(false);
}

}  // namespace game
