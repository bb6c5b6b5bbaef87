/*
 * Assembles a motorbike from its setup: the physics parts and wheels sit on the root, while the
 * drawn body and seat hang from a pivot that can lean without tilting the collider.
 */
#include "packages/motorbike/bike_builder.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_wheel.h"

namespace bl::motorbike {

void buildBike(GameObject& root, const BikeSetup& setup) {
    World& world = root.world();
    // The collider is placed by its middle: 0.3 + 0.75 / 2 puts it 0.675 m up by default.
    const float bodyCentre = setup.rideHeight + setup.bodySize.y * 0.5f;
    auto& box = root.addComponent<BoxCollider>();
    box.setSize(setup.bodySize);
    box.setCenter({0, bodyCentre, 0});
    box.setFriction(0.3f);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(setup.mass);
    body.setAngularDrag(0.5f);
    body.setCenterOfMass({0, setup.centreOfMassHeight, 0});

    // What leans: the drawn body and the seat turn about the ground under the bike's centre.
    GameObject& pivot = world.createObject("Lean", &root.transform());
    GameObject& model = world.createObject("Body", &pivot.transform());
    // Raised by half its height so that its underside meets the ground.
    model.transform().setLocalPosition({0, setup.drawnSize.y * 0.5f, 0});
    if (setup.drawn) {
        auto& r = model.addComponent<MeshRenderer>();
        r.model = setup.model;
        r.size = setup.drawnSize;
        r.material().setColor(setup.colour);
    }
    // The wheels hang from the root, not the pivot, so leaning does not move them. By default they
    // sit 0.725 m ahead of and behind the centre.
    for (const auto& [name, z] : {std::pair{"FrontWheel", 0.5f}, std::pair{"RearWheel", -0.5f}}) {
        GameObject& w = world.createObject(name, &root.transform());
        w.transform().setLocalPosition({0, setup.wheelRadius, z * setup.wheelbase});
        w.addComponent<BikeWheel>().radius = setup.wheelRadius;
    }
    GameObject& seat = world.createObject("Seat", &pivot.transform());
    seat.transform().setLocalPosition({0, setup.seatHeight, -0.15f * setup.wheelbase});
    // The controller's awake() collects the Rigidbody and the child wheels, so both must exist
    // before it runs.
    auto& controller = root.addComponent<BikeController>();
    controller.riderBone = &seat;
    controller.leanPivot = &pivot;
}

}  // namespace bl::motorbike
