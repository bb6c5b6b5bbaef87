#include "game/vehicles/boat_system_manager.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gun_controller.h"

namespace game {

bl::Ref<BoatSystemManager> BoatSystemManager::Instance;

void BoatSystemManager::awake() {
    Instance = this;
}

void BoatSystemManager::onDestroy() {
    if (Instance == this) Instance.reset();
}

void BoatSystemManager::onEnable() {
    if (canvas) {
        if (controllerType == ControllerType::Mobile) {
            canvas->Configure_For_Mobile();
        } else {
            canvas->Configure_For_PCConsole();
        }
    }
    ApplyCamera();
    if (!isWeaponsActive && gun) gun->DeactivateWeapons();
}

void BoatSystemManager::onDisable() {
    if (cameraFPS) cameraFPS->setActive(false);
    if (cameraTPS) cameraTPS->setActive(false);
}

bl::GameObject* BoatSystemManager::GetCamera() const {
    return cameraType == CameraType::Interior_FPS ? cameraFPS.get() : cameraTPS.get();
}

void BoatSystemManager::ApplyCamera() {
    const bool outside = cameraType == CameraType::Outdoor_TPS || !cameraFPS;
    if (cameraTPS) cameraTPS->setActive(outside);
    if (cameraFPS) cameraFPS->setActive(!outside);
}

void BoatSystemManager::SwitchCamera() {
    if (canvas && canvas->button_CameraChange && !canvas->button_CameraChange->activeInHierarchy())
        return;
    cameraType =
        cameraType == CameraType::Outdoor_TPS ? CameraType::Interior_FPS : CameraType::Outdoor_TPS;
    ApplyCamera();
}

void BoatSystemManager::update() {
    if (engine().input().getKeyUp(bl::Key::C)) SwitchCamera();
}

}  // namespace game
