#include "game/vehicles/helicopter_system_manager.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicles/game_canvas.h"

namespace game {

bl::Ref<HelicopterSystemManager> HelicopterSystemManager::Instance;

void HelicopterSystemManager::awake() {
    Instance = this;
}

void HelicopterSystemManager::onDestroy() {
    if (Instance == this) Instance.reset();
}

void HelicopterSystemManager::onEnable() {
    if (canvas) {
        if (controllerType == ControllerType::Mobile) {
            canvas->Configure_For_Mobile();
        } else {
            canvas->Configure_For_PCConsole();
        }
    }
    ApplyCamera();
}

void HelicopterSystemManager::onDisable() {
    if (cameraFPS) cameraFPS->setActive(false);
    if (cameraTPS) cameraTPS->setActive(false);
}

bl::GameObject* HelicopterSystemManager::GetCamera() const {
    return cameraType == CameraType::Interior_FPS ? cameraFPS.get() : cameraTPS.get();
}

void HelicopterSystemManager::ApplyCamera() {
    const bool outside = cameraType == CameraType::Outdoor_TPS;
    if (cameraTPS) cameraTPS->setActive(outside);
    if (cameraFPS) cameraFPS->setActive(!outside);
    if (canvas && canvas->CockpitUI) {
        canvas->CockpitUI->position = outside ? bl::Vector2{0, 150} : bl::Vector2{0, -50};
    }
}

void HelicopterSystemManager::SwitchCamera() {
    if (canvas && canvas->button_CameraChange && !canvas->button_CameraChange->activeInHierarchy())
        return;
    cameraType =
        cameraType == CameraType::Outdoor_TPS ? CameraType::Interior_FPS : CameraType::Outdoor_TPS;
    ApplyCamera();
}

void HelicopterSystemManager::update() {
    // C works with either controls: a phone has no key to press.
    if (engine().input().getKeyUp(bl::Key::C)) SwitchCamera();
}

}  // namespace game
