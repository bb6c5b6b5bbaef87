/*
 * Projects the element through the player's camera and measures its distance from the player,
 * looking the navigation system up afresh on each call.
 */
#include "packages/hudnav/hud_navigation_element.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "packages/hudnav/hud_navigation_system.h"

namespace bl::hudnav {

bool HudNavigationElement::screenPosition(Vector3* out) const {
    const HudNavigationSystem* s = HudNavigationSystem::find(gameObject().world());
    const Camera* cam = s ? s->playerCamera.get() : nullptr;
    if (!cam) return false;
    *out = cam->worldToScreenPoint(transform().position());
    return true;
}

bool HudNavigationElement::isOnScreen() const {
    Vector3 p;
    // Success here also proves that the system and its camera exist, so the code below uses both
    // unchecked.
    if (!screenPosition(&p) || p.z <= 0) return false;
    // The reference screen of the platform's camera.
    const HudNavigationSystem* s = HudNavigationSystem::find(gameObject().world());
    // A point straight ahead lands at the screen's centre, so doubling it gives the far corner: a
    // centre of (960, 540) means 1920 by 1080.
    const Vector3 corner = s->playerCamera->worldToScreenPoint(
        s->playerCamera->transform().position() + s->playerCamera->transform().forward());
    return p.x >= 0 && p.y >= 0 && p.x <= corner.x * 2 && p.y <= corner.y * 2;
}

float HudNavigationElement::distance() const {
    const HudNavigationSystem* s = HudNavigationSystem::find(gameObject().world());
    const GameObject* player = s ? s->playerTransform.get() : nullptr;
    if (!player) return -1;
    return Vector3::distance(player->transform().position(), transform().position());
}

}  // namespace bl::hudnav
