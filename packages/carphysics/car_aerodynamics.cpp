/*
 * Applies drag and downforce to the car's rigid body each physics step, publishes the ground
 * flags, then tells the hooks, and last considers righting the car. awake caches the controller
 * and the package, and fixedUpdate does nothing while the package or the body is absent. The
 * righting timer carries over from step to step and grows on steps where the car is airborne, slow
 * and tilted.
 */
#include "packages/carphysics/car_aerodynamics.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_hooks.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/car_wheel.h"

namespace bl::carphysics {

void CarAerodynamics::awake() {
    car_ = gameObject().getComponentInParent<CarController>();
    package_ = &CarPhysics::of(engine());
}

CarController* CarAerodynamics::car() const {
    if (CarController* c = car_.get()) return c;
    return gameObject().getComponentInParent<CarController>();
}

void CarAerodynamics::fixedUpdate() {
    CarController* c = car();
    Rigidbody* b = c ? c->body() : nullptr;
    if (!b || !package_) return;
    const float dt = engine().time().fixedDeltaTime();
    bool grounded = false;
    for (const CarWheel* w : c->wheels())
        grounded = grounded || w->isGrounded();
    isGrounded = grounded;
    groundHit = grounded;
    inAir = !grounded;

    if (!b->isKinematic()) {
        const Vector3 v = b->velocity();
        const float s2 = v.sqrMagnitude();
        // At 20 m/s the squared speed is 400, so a resistance of 0.42 gives 168 N against the
        // travel. Below 0.1 m/s there is no direction worth normalizing.
        if (s2 > 0.01f) b->addForce(-v.normalized() * (airResistance * s2));
        if (grounded) b->addForce(b->rotation() * Vector3::down() * (downForce * s2));
    }
    CarHooks* hooks = package_ ? package_->hooks() : nullptr;
    if (hooks) hooks->aerodynamicsStepped(*this, grounded);
    if (!grounded && autoReset) rightingCheck(dt);
}

void CarAerodynamics::rightingCheck(float dt) {
    CarController* c = car();
    Rigidbody* b = c->body();
    if (std::fabs(c->speed()) >= 5 || b->isKinematic()) return;
    const float roll = b->rotation().eulerAngles().z;
    // The window suits angles counted from 0 to 360: a lean of 30 degrees the other way reads 330
    // and passes as upright.
    const bool upsideDown = roll > 60 && roll < 300;
    if (CarHooks* hooks = CarPhysics::of(engine()).hooks())
        hooks->upsideDownChecked(*c, upsideDown);
    if (!upsideDown) return;
    autoResetTimer += dt;
    if (autoResetTimer > autoResetTime) {
        const float heading = b->rotation().eulerAngles().y;
        b->setPosition(b->position() + Vector3::up() * 3);
        // Heading alone survives, so the car faces the way it did; clearing the spin keeps it from
        // tumbling again on the way down.
        b->setRotation(Quaternion::euler(0, heading, 0));
        b->setAngularVelocity({});
        autoResetTimer = 0;
    }
}

}  // namespace bl::carphysics
