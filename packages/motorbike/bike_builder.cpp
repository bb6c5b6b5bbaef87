#include "packages/motorbike/bike_builder.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "packages/motorbike/bike_controller.h"

namespace bl::motorbike {

void buildBike(GameObject& root, const BikeSpec& spec) {
    auto& box = root.addComponent<BoxCollider>();
    box.setSize(spec.bodySize);
    box.setCenter({0, spec.bodySize.y * 0.5f, 0});
    box.setFriction(0.1f);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(spec.mass);
    GameObject& model = root.world().createObject("Body", &root.transform());
    model.transform().setLocalPosition({0, spec.bodySize.y * 0.5f, 0});
    auto& r = model.addComponent<MeshRenderer>();
    r.model = spec.model;
    r.size = spec.bodySize;
    r.material().setColor(spec.colour);
    root.addComponent<BikeController>();
}

}  // namespace bl::motorbike
