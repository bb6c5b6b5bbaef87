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
        // The height box shows with the view from outside (the cockpit has its own).
        canvas->CockpitUI->gameObject().setActive(outside && ShowCockpit);
    }
}

}  // namespace game
