#include "packages/character/character_builder.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "packages/character/character_controller.h"

namespace bl::character {

void assembleCharacter(GameObject& root, const CharacterSpec& spec) {
    const float capsuleHeight = std::max(spec.height - spec.stepHeight, spec.radius * 2);
    auto& capsule = root.addComponent<CapsuleCollider>();
    capsule.setRadius(spec.radius);
    capsule.setHeight(capsuleHeight);
    capsule.setCenter({0, spec.stepHeight + capsuleHeight * 0.5f, 0});
    // No friction: it slides along walls instead of sticking to them.
    capsule.setFriction(0);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(spec.mass);
    body.setConstraints(kFreezeRotation);
    auto& controller = root.addComponent<CharacterController>();
    controller.stepHeight = spec.stepHeight;
    if (!spec.drawn) return;
    GameObject& model = root.world().createObject("Model", &root.transform());
    model.transform().setLocalPosition({0, spec.height * 0.5f, 0});
    auto& r = model.addComponent<MeshRenderer>();
    r.model = spec.model;
    r.size = {spec.radius * 2, spec.height, spec.radius * 2};
    r.material().setColor(spec.colour);
}

}  // namespace bl::character
