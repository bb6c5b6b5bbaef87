/*
 * Gives a bay the number texture that matches its place among its siblings and sets its marker
 * animation's speed, all once at start.
 */
#include "game/objectives/parking_spot.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void ParkingSpot::start() {
    if (auto* animator = gameObject().getComponent<bl::Animator>()) animator->speed = speed;
    // A bay with no parent keeps index 0. Textures go by sibling order, so the third child gets
    // textures[2] and reordering the children renumbers the bays.
    int index = 0;
    if (const bl::Transform* parent = gameObject().transform().parent()) {
        const auto& siblings = parent->children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i] == &gameObject().transform()) index = static_cast<int>(i);
    }
    if (index >= static_cast<int>(textures.size())) {
        bl::logWarning("ParkingSpot: no number texture for bay ", index);
        return;
    }
    auto* renderer = gameObject().getComponent<bl::MeshRenderer>();
    if (!renderer) return;
    const std::string& texture = textures[static_cast<std::size_t>(index)];
    renderer->material().setTexture("_MainTex", texture);
    renderer->material().setTexture("_EmissionMap", texture);
}

}  // namespace game
