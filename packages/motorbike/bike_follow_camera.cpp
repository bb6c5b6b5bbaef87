#include "packages/motorbike/bike_follow_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time/time.h"
#include "packages/motorbike/bike_controller.h"

namespace bl::motorbike {

namespace {

// Metres the rig stays in front of a wall, and the closest it comes to the rider.
constexpr float kWallMargin = 0.3f;
constexpr float kMinDistance = 1.0f;
// Metres above the bike's origin it looks at without a rider.
constexpr float kLookHeight = 1.1f;

}  // namespace

void BikeFollowCamera::onEnable() {
    // Boarding: start behind the bike, not where the rig was left.
    placed_ = false;
}

void BikeFollowCamera::lateUpdate() {
    GameObject* bike = target.get();
    if (!bike) {
        following_ = {};
        return;
    }
    BikeController* controller = bike->getComponent<BikeController>();
    if (!controller) controller = bike->getComponentInParent<BikeController>();
    following_ = controller;

    const float dt = engine().time().deltaTime();
    const Transform& bt = bike->transform();
    const Vector3 f = bt.forward();
    const float heading = std::atan2(f.x, f.z);
    if (!placed_) yaw_ = heading;
    yaw_ += mathf::wrapAngle((heading - yaw_) * mathf::rad2Deg) * mathf::deg2Rad *
            mathf::clamp01(followRate * dt);

    const GameObject* seat = rider.get();
    const Vector3 focus =
        seat ? seat->transform().position() : bt.position() + Vector3::up() * kLookHeight;
    const Vector3 back{-std::sin(yaw_), 0, -std::cos(yaw_)};
    Vector3 wanted = bt.position() + back * distance + Vector3::up() * height;
    // Pull in in front of walls between the rider and the camera.
    const Vector3 toCamera = wanted - focus;
    const float reach = toCamera.magnitude();
    for (const RaycastHit& hit : PhysicsWorld::of(engine()).raycastAll(
             focus, toCamera, reach, kAllLayers, QueryTriggers::Ignore)) {
        const Transform* hitObject = hit.transform();
        if (hitObject && hitObject->isChildOf(bt)) continue;
        wanted = focus + toCamera.normalized() * std::max(kMinDistance, hit.distance - kWallMargin);
        break;
    }

    // The offset from the bike is smoothed, not the position: at speed the rig keeps its
    // distance instead of trailing further behind.
    Transform& t = transform();
    const Vector3 offset = wanted - bt.position();
    offset_ = placed_ ? Vector3::lerp(offset_, offset, mathf::clamp01(positionRate * dt)) : offset;
    const Vector3 p = bt.position() + offset_;
    const float lean = controller ? controller->lean() : 0.0f;
    roll_ += (lean * leanFollow - roll_) * (placed_ ? mathf::clamp01(positionRate * dt) : 1.0f);
    const Vector3 look = Quaternion::lookRotation(focus - p).eulerAngles();
    // A bike leaning right rolls the view clockwise, which is a negative roll about forward.
    t.setPositionAndRotation(p, Quaternion::euler(look.x, look.y, -roll_));
    placed_ = true;
}

}  // namespace bl::motorbike
