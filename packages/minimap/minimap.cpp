/*
 * Supplies what the map is drawn from: its centre, its heading and the marks on it. Position comes
 * from the shown camera first, while heading comes from the player first, so the two may follow
 * different objects.
 */
#include "packages/minimap/minimap.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "packages/minimap/minimap_route.h"

namespace bl::minimap {

// Null switches the old camera off and leaves none shown. Showing the same camera again skips the
// switch-off.
void Minimap::showCamera(Camera* camera) {
    if (Camera* old = shown_.get(); old && old != camera) old->setEnabled(false);
    shown_ = camera;
    if (camera) camera->setEnabled(true);
}

// The player wins, then the camera's parent, then the camera itself when it has no parent; null
// without a player or camera.
const GameObject* Minimap::follows() const {
    if (const GameObject* p = player.get()) return p;
    const Camera* camera = shown_.get();
    if (!camera) return nullptr;
    const GameObject* parent = camera->gameObject().parent();
    return parent ? parent : &camera->gameObject();
}

Vector3 Minimap::centre() const {
    if (const Camera* camera = shown_.get()) {
        Vector3 p = camera->transform().position();
        return {p.x, 0, p.z};
    }
    // With no camera shown, follows() can only give the player here.
    if (const GameObject* o = follows()) {
        Vector3 p = o->transform().position();
        return {p.x, 0, p.z};
    }
    return {(worldMin.x + worldMax.x) * 0.5f, 0, (worldMin.y + worldMax.y) * 0.5f};
}

float Minimap::heading() const {
    const GameObject* o = follows();
    if (!o) return 0;
    const Vector3 f = o->transform().forward();
    // Straight up or down has no heading on the map; keep north.
    if (f.x * f.x + f.z * f.z < 1e-6f) return 0;
    // Taking x before z measures clockwise from +z: facing east (1, 0) gives 90, and facing west
    // (-1, 0) gives -90, returned as 270.
    float deg = std::atan2(f.x, f.z) * mathf::rad2Deg;
    return deg < 0 ? deg + 360 : deg;
}

std::vector<MinimapMark> Minimap::marks() const {
    std::vector<MinimapMark> out;
    for (const MinimapIcon* icon : gameObject().world().findObjectsOfType<MinimapIcon>()) {
        if (!icon->enabled()) continue;
        out.push_back({icon->kind, icon->transform().position(), icon->pinned});
    }
    const MinimapRoute* r = route.get();
    // A destination that carries its own icon is already marked.
    if (r && r->isShowing() && r->destination && !r->destination->getComponent<MinimapIcon>()) {
        out.push_back({MinimapIconKind::Target, r->destination->transform().position(), true});
    }
    return out;
}

}  // namespace bl::minimap
