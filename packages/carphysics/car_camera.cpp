/*
 * Chooses a car after the frame's updates, eases a yaw of its own toward the car's heading and
 * places the rig behind that yaw, aimed at a point on the car. The first frame with a car snaps
 * into place, and later frames ease from the previous pose. Yaw and position are smoothed
 * separately, so the rig swings round the car as well as trailing it.
 */
#include "packages/carphysics/car_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_hooks.h"
#include "packages/carphysics/car_physics.h"

namespace bl::carphysics {

void CarCamera::lateUpdate() {
    CarPhysics& package = CarPhysics::of(engine());
    CarController* car = target.get();
    if (!car) car = package.activePlayerVehicle();
    CarHooks* hooks = package.hooks();
    if (!car && hooks) car = hooks->cameraFallbackTarget(*this);
    following_ = car;
    if (!car) return;
    // Called before the distance, height and field of view are read, so changes made there show in
    // this same frame.
    if (hooks) hooks->cameraFraming(*this);

    const float dt = engine().time().deltaTime();
    const Transform& ct = car->transform();
    const Vector3 f = ct.forward();
    const float heading = std::atan2(f.x, f.z);
    if (!placed_) yaw_ = heading;
    // Wrapped to the short way round: heading 170 and yaw -170 degrees differ by 340, which
    // becomes -20.
    float diff = heading - yaw_;
    while (diff > mathf::pi)
        diff -= 2 * mathf::pi;
    while (diff < -mathf::pi)
        diff += 2 * mathf::pi;
    // The clamp stops a long frame from overshooting: 4 per second over 0.3 s would be 1.2.
    yaw_ += diff * mathf::clamp01(followRate * dt);

    const Vector3 back{-std::sin(yaw_), 0, -std::cos(yaw_)};
    const Vector3 focus = ct.position() + Vector3::up() * (tpsHeight * 0.4f);
    Vector3 wanted = ct.position() + back * tpsDistance + Vector3::up() * tpsHeight;
    // Pull in in front of walls between the car and the camera.
    RaycastHit hit;
    const Vector3 toCamera = wanted - focus;
    PhysicsWorld& physics = PhysicsWorld::of(engine());
    // A hit on the followed car's own body is no wall and leaves the wanted position alone.
    if (physics.raycast(focus, toCamera, &hit, toCamera.magnitude(), kAllLayers,
                        QueryTriggers::Ignore) &&
        hit.rigidbody.get() != car->body()) {
        wanted = hit.point - toCamera.normalized() * 0.3f;
    }
    Transform& t = transform();
    const Vector3 p =
        placed_ ? Vector3::lerp(t.position(), wanted, mathf::clamp01(10 * dt)) : wanted;
    // Aimed from the eased position, not the wanted one, so the car stays centred while the rig
    // catches up.
    const Quaternion look = Quaternion::lookRotation(focus - p);
    const Vector3 e = look.eulerAngles();
    t.setPositionAndRotation(p, Quaternion::euler(e.x + tpsPitch * 0.5f, e.y, 0));
    placed_ = true;
    if (Camera* c = camera.get()) c->fieldOfView = fieldOfView;
}

}  // namespace bl::carphysics
