/*
 * Builds a car's object tree under a given root: collider and rigid body first, then the optional
 * visual children, then the four wheels. assembleDrivableCar runs that before adding the
 * controller, so the body and wheels exist when the controller looks for them. The order of
 * creation matters for cars with a wreck, whose children are told apart by position.
 */
#include "packages/carphysics/car_builder.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_damage.h"
#include "packages/carphysics/car_wheel.h"
#include "packages/carphysics/fuel_tank.h"

namespace bl::carphysics {

void assembleCar(GameObject& root, const CarSetup& setup) {
    World& world = root.world();
    // Half the height above the ride height puts the box's underside at the ride height: 0.25 +
    // 0.65 = 0.9 m by default.
    const float bodyCentre = setup.rideHeight + setup.bodySize.y * 0.5f;
    auto& chassis = root.addComponent<BoxCollider>();
    chassis.setSize(setup.bodySize);
    chassis.setCenter({0, bodyCentre, 0});
    chassis.setFriction(0.3f);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(setup.mass);
    body.setAngularDrag(0.3f);
    body.setCenterOfMass({0, setup.centreOfMassHeight, 0});

    if (setup.wreck) world.createObject("Lights", &root.transform());
    // A car with a wreck gets its "Body" child even when undrawn, so the wreck keeps its place as
    // third child.
    if (setup.drawn || setup.wreck) {
        GameObject& model = world.createObject("Body", &root.transform());
        model.transform().setLocalPosition({0, bodyCentre, 0});
        if (setup.drawn) {
            auto& r = model.addComponent<MeshRenderer>();
            r.model = setup.model;
            r.size = setup.bodySize;
            r.material().setColor(setup.colour);
        }
    }
    if (setup.wreck) {
        GameObject& wreck = world.createObject("Wreck", &root.transform());
        // The wreck is three quarters as tall, so it sits lower: with the defaults its underside
        // is at 0.75 - 0.4875, about 0.26 m, close to that of the intact body.
        wreck.transform().setLocalPosition({0, bodyCentre - 0.15f, 0});
        wreck.setActive(false);
        if (setup.drawn) {
            auto& r = wreck.addComponent<MeshRenderer>();
            r.model = setup.model;
            r.size = {setup.bodySize.x, setup.bodySize.y * 0.75f, setup.bodySize.z * 0.92f};
            r.material().setColor(Color::hex(0x2a2623));
        }
    }
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        // Even indices are left and the first two are front, matching the names: index 1 lands at
        // x 0.8, z 1.35 by default. The controller later sorts wheels into axles by these signs.
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * setup.track;
        const float z = (i < 2 ? 0.5f : -0.5f) * setup.wheelbase;
        GameObject& w = world.createObject(names[i], &root.transform());
        // A centre one radius up makes the tyre touch the ground at the root's origin height.
        w.transform().setLocalPosition({x, setup.wheelRadius, z});
        auto& wheel = w.addComponent<CarWheel>();
        wheel.radius = setup.wheelRadius;
        if (!setup.drawn) continue;
        GameObject& tyre = world.createObject("Tyre", &w.transform());
        auto& r = tyre.addComponent<MeshRenderer>();
        r.shape = Shape::Cylinder;
        r.size = {setup.wheelRadius * 2, 0.25f, setup.wheelRadius * 2};
        r.material().setColor(Color::hex(0x1a1a1a));
        wheel.wheelModel = &tyre;
    }
}

void assembleDrivableCar(GameObject& root, const CarSetup& setup) {
    assembleCar(root, setup);
    root.addComponent<CarController>();
    root.addComponent<CarAerodynamics>();
    auto& damage = root.addComponent<CarDamage>();
    // An undrawn car without a wreck has no "Body" child, and then the damage component's model is
    // left as it was.
    if (Transform* model = root.transform().find("Body")) damage.bodyModel = &model->gameObject();
    if (setup.fuelTank) root.addComponent<FuelTank>();
}

}  // namespace bl::carphysics
