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

void assembleCar(GameObject& root, const CarSpec& spec) {
    World& world = root.world();
    const float bodyCentre = spec.rideHeight + spec.bodySize.y * 0.5f;
    auto& chassis = root.addComponent<BoxCollider>();
    chassis.setSize(spec.bodySize);
    chassis.setCenter({0, bodyCentre, 0});
    chassis.setFriction(0.3f);
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(spec.mass);
    body.setAngularDrag(0.3f);
    body.setCenterOfMass({0, spec.centreOfMassHeight, 0});

    if (spec.wreck) world.createObject("Lights", &root.transform());
    if (spec.drawn || spec.wreck) {
        GameObject& model = world.createObject("Body", &root.transform());
        model.transform().setLocalPosition({0, bodyCentre, 0});
        if (spec.drawn) {
            auto& r = model.addComponent<MeshRenderer>();
            r.model = spec.model;
            r.size = spec.bodySize;
            r.material().setColor(spec.colour);
        }
    }
    if (spec.wreck) {
        GameObject& wreck = world.createObject("Wreck", &root.transform());
        wreck.transform().setLocalPosition({0, bodyCentre - 0.15f, 0});
        wreck.setActive(false);
        if (spec.drawn) {
            auto& r = wreck.addComponent<MeshRenderer>();
            r.model = spec.model;
            r.size = {spec.bodySize.x, spec.bodySize.y * 0.75f, spec.bodySize.z * 0.92f};
            r.material().setColor(Color::hex(0x2a2623));
        }
    }
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * spec.track;
        const float z = (i < 2 ? 0.5f : -0.5f) * spec.wheelbase;
        GameObject& w = world.createObject(names[i], &root.transform());
        w.transform().setLocalPosition({x, spec.wheelRadius, z});
        auto& wheel = w.addComponent<CarWheel>();
        wheel.radius = spec.wheelRadius;
        if (!spec.drawn) continue;
        GameObject& tyre = world.createObject("Tyre", &w.transform());
        auto& r = tyre.addComponent<MeshRenderer>();
        r.shape = Shape::Cylinder;
        r.size = {spec.wheelRadius * 2, 0.25f, spec.wheelRadius * 2};
        r.material().setColor(Color::hex(0x1a1a1a));
        wheel.wheelModel = &tyre;
    }
}

void assembleDrivableCar(GameObject& root, const CarSpec& spec) {
    assembleCar(root, spec);
    root.addComponent<CarController>();
    root.addComponent<CarAerodynamics>();
    auto& damage = root.addComponent<CarDamage>();
    if (Transform* model = root.transform().find("Body")) damage.bodyModel = &model->gameObject();
    if (spec.fuelTank) root.addComponent<FuelTank>();
}

}  // namespace bl::carphysics
