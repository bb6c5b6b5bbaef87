#include "game/vehicles/helicopter_system_manager.h"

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

void HelicopterSystemManager::cameraApplied(bool outside) {
    if (canvas && canvas->CockpitUI) {
        canvas->CockpitUI->position = outside ? bl::Vector2{0, 150} : bl::Vector2{0, -50};
    }
}

}  // namespace game
