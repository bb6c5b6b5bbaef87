#include "game/vehicles/helicopter_stats.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

bl::Ref<HelicopterStats> HelicopterStats::instancce;

void HelicopterStats::awake() {
    instancce = this;
}

void HelicopterStats::update() {
    HelicopterHeightRayInt = GetHeightFromGround();
}

int HelicopterStats::GetHeightFromGround() const {
    // Whatever lies below counts, except the helicopter's own colliders.
    const bl::Vector3 from = transform().position();
    for (const bl::RaycastHit& hit : bl::Physics::raycastAll(from, bl::Vector3::down(), 1000)) {
        const bl::Collider* c = hit.collider.get();
        if (!c || c->transform().isChildOf(transform())) {
            continue;
        }
        return static_cast<int>(std::nearbyint(hit.distance));
    }
    return -1;
}
