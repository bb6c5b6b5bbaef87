/*
 * Finds the navigation system by searching the world, with no cached pointer to go stale.
 */
#include "packages/hudnav/hud_navigation_system.h"

#include "engine/core/world.h"

namespace bl::hudnav {

HudNavigationSystem* HudNavigationSystem::find(const World& world) {
    return world.findObjectOfType<HudNavigationSystem>();
}

}  // namespace bl::hudnav
