#include "packages/motorbike/bike_builder.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_wheel.h"

namespace bl::motorbike {

void buildBike(GameObject& root, const BikeSpec& spec) {
    World& world = root.world();
    const float bodyCentre = spec.rideHeight + spec.bodySize.y * 0.5f;
    auto& box = root.addComponent<BoxCollider>();
    box.setSize(spec.bodySize);
    box.setCenter({0, bodyCentre, 0});
    box.setFriction(0.3f);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(spec.mass);
    body.setAngularDrag(0.5f);
    body.setCenterOfMass({0, spec.centreOfMassHeight, 0});

    // What leans: the drawn body and the seat turn about the ground under the bike's centre.
    GameObject& pivot = world.createObject("Lean", &root.transform());
    GameObject& model = world.createObject("Body", &pivot.transform());
    model.transform().setLocalPosition({0, spec.drawnSize.y * 0.5f, 0});
    if (spec.drawn) {
        auto& r = model.addComponent<MeshRenderer>();
        r.model = spec.model;
        r.size = spec.drawnSize;
        r.material().setColor(spec.colour);
    }
    for (const auto& [name, z] : {std::pair{"FrontWheel", 0.5f}, std::pair{"RearWheel", -0.5f}}) {
        GameObject& w = world.createObject(name, &root.transform());
        w.transform().setLocalPosition({0, spec.wheelRadius, z * spec.wheelbase});
        w.addComponent<BikeWheel>().radius = spec.wheelRadius;
    }
    GameObject& seat = world.createObject("Seat", &pivot.transform());
    seat.transform().setLocalPosition({0, spec.seatHeight, -0.15f * spec.wheelbase});
    auto& controller = root.addComponent<BikeController>();
    controller.riderBone = &seat;
    controller.leanPivot = &pivot;
}

}  // namespace bl::motorbike
