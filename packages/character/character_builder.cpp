/*
 * Equips a bare object as a walking character: a frictionless capsule raised off the feet, a rigid
 * body, a controller and, if wanted, a drawn model on a child object.
 */
#include "packages/character/character_builder.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "packages/character/character_controller.h"

namespace bl::character {

void assembleCharacter(GameObject& root, const CharacterSetup& setup) {
    // By default the capsule is 1.8 - 0.35 = 1.45 m tall and centred at 1.075, so its top is at
    // 1.8. It is never shorter than two radii, the least its round caps need.
    const float capsuleHeight = std::max(setup.height - setup.stepHeight, setup.radius * 2);
    auto& capsule = root.addComponent<CapsuleCollider>();
    capsule.setRadius(setup.radius);
    capsule.setHeight(capsuleHeight);
    capsule.setCenter({0, setup.stepHeight + capsuleHeight * 0.5f, 0});
    // No friction: it slides along walls instead of sticking to them.
    capsule.setFriction(0);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(setup.mass);
    body.setConstraints(kFreezeRotation);
    // Added after the capsule and body because the controller looks both up and logs an error
    // without a Rigidbody.
    auto& controller = root.addComponent<CharacterController>();
    controller.stepHeight = setup.stepHeight;
    if (!setup.drawn) return;
    GameObject& model = root.world().createObject("Model", &root.transform());
    model.transform().setLocalPosition({0, setup.height * 0.5f, 0});
    auto& r = model.addComponent<MeshRenderer>();
    r.model = setup.model;
    r.size = {setup.radius * 2, setup.height, setup.radius * 2};
    r.material().setColor(setup.colour);
}

}  // namespace bl::character
