/*
 * Sets up controls and cameras each time an armed vehicle is switched on. onEnable lays out the
 * HUD, applies the camera, then calls the derived class's hook, so that hook finds both ready.
 * Later switches flip `cameraType` and go through ApplyCamera again, which keeps the two camera
 * objects opposite to each other.
 */
#include "game/vehicles/armed_vehicle_setup.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/vehicles/game_canvas.h"

namespace game {

void ArmedVehicleSetup::onEnable() {
    if (canvas) {
        if (controllerType == ControllerType::Mobile) {
            canvas->Configure_For_Mobile();
        } else {
            canvas->Configure_For_PCConsole();
        }
    }
    ApplyCamera();
    switchedOn();
}

void ArmedVehicleSetup::onDisable() {
    if (cameraFPS) cameraFPS->setActive(false);
    if (cameraTPS) cameraTPS->setActive(false);
}

bl::GameObject* ArmedVehicleSetup::GetCamera() const {
    return cameraType == CameraType::Interior_FPS ? cameraFPS.get() : cameraTPS.get();
}

void ArmedVehicleSetup::ApplyCamera() {
    // Without a cockpit camera the outside view wins whatever `cameraType` says, and the hook is
    // told so.
    const bool outside = cameraType == CameraType::Outdoor_TPS || !cameraFPS;
    if (cameraTPS) cameraTPS->setActive(outside);
    if (cameraFPS) cameraFPS->setActive(!outside);
    cameraApplied(outside);
}

void ArmedVehicleSetup::SwitchCamera() {
    // A hidden camera button blocks the switch, for the key too; a missing canvas or button does
    // not.
    if (canvas && canvas->button_CameraChange && !canvas->button_CameraChange->activeInHierarchy())
        return;
    cameraType =
        cameraType == CameraType::Outdoor_TPS ? CameraType::Interior_FPS : CameraType::Outdoor_TPS;
    ApplyCamera();
}

void ArmedVehicleSetup::update() {
    // C works with either controls: a phone has no key to press.
    if (engine().input().getKeyUp(bl::Key::C)) SwitchCamera();
}

}  // namespace game
