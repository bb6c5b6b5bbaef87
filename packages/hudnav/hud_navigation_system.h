#pragma once

#include "engine/core/component.h"

namespace bl {
class Camera;
}

namespace bl::hudnav {

// The HUD's navigation markers work from the player's camera and position; the game points
// both at the vehicle (or the officer) the player uses.
class HudNavigationSystem : public Component {
  public:
    Ref<Camera> playerCamera;
    Ref<GameObject> playerTransform;

    // The system of the running scene, or null.
    static HudNavigationSystem* find(const World& world);
};

}  // namespace bl::hudnav
