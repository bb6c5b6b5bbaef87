/*
 * Orbits the camera around a target by pointer drag, zoom and a slow idle turn, and lets a click
 * choose a new target. The engine's three update callbacks all go through loop(), which runs the
 * orbit and the picking in whichever callback their Frame settings name. A new target, or a
 * disabled orbit, sets Arrange, which makes the camera glide to its place and ignore drags until
 * it arrives. Separately, check() remembers an obstacle in front of the camera and fade() changes
 * its transparency each frame.
 */
#include "game/frontend/my_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "game/frontend/orbit_math.h"

namespace game {

namespace {

constexpr float kStep = 0.02f;  // the orbit's own unit of time, as the fixed step's

}  // namespace

void MyCamera::start() {
    invokeRepeating("check", 1, RaysCaster.refreshrate, &MyCamera::check);
    CamRotation& r = Rotation;
    bl::Transform& me = transform();
    if (!r.targetObject) {
        if (bl::GameObject* player = gameObject().world().findWithTag("Player")) {
            r.targetObject = player;
        } else {
            // Without a tagged player, an empty object averageDistance ahead of the camera becomes
            // the centre of the orbit.
            bl::GameObject& t = gameObject().world().createObject("Cam Target");
            t.transform().setPosition(me.position() + me.forward() * r.averageDistance);
            r.targetObject = &t;
        }
    }
    r.currentDistance = r.desiredDistance = r.averageDistance;
    r.position = me.position();
    r.currentRotation = r.desiredRotation = r.rotation = me.rotation();
    if (r.useCurrentLoc) {
        r.RoationMinMax.x = orbit::angleBetween(bl::Vector3::right(), me.right());
        r.RoationMinMax.y = orbit::angleBetween(bl::Vector3::up(), me.up());
    }
    me.setPosition(orbitPosition());
    started_ = true;
}

// Steps back from the target along the view direction by currentDistance. The offset is
// subtracted, so a targetOffset.y of -1 raises the camera by 1. Without a target the world origin
// is used.
bl::Vector3 MyCamera::orbitPosition() const {
    const CamRotation& r = Rotation;
    bl::Vector3 target =
        r.targetObject ? r.targetObject->transform().position() : bl::Vector3::zero();
    return target - (r.rotation * bl::Vector3::forward() * r.currentDistance + r.targetOffset);
}

void MyCamera::update() {
    loop(everyFrameOptions::EveryFrame);
}

void MyCamera::lateUpdate() {
    loop(everyFrameOptions::AfterEveryFrame);
    fade();
}

void MyCamera::fixedUpdate() {
    loop(everyFrameOptions::EveryPhysicsStep);
}

void MyCamera::loop(everyFrameOptions kind) {
    // Until start() has chosen a target and set the distances there is nothing valid to orbit.
    if (!started_) return;
    if (Rotation.Frame == kind) {
        if (Rotation.Enable) {
            orbit();
        } else {
            // While the orbit is disabled the camera may be moved elsewhere; this makes it glide
            // back once enabled again.
            Rotation.Arrange = true;
        }
    }
    if (RaysCaster.Frame == kind) pick();
}

void MyCamera::orbit() {
    CamRotation& r = Rotation;
    const bl::Input& input = engine().input();
    bl::Transform& me = transform();
    float dt = engine().time().deltaTime();
    float& yaw = r.RoationMinMax.x;
    float& pitch = r.RoationMinMax.y;
    bool dragged = false;
    if (!r.Arrange && r.GetInput) {
        if (input.getMouseButton(2) && input.getKey(bl::Key::LeftAlt) &&
            input.getKey(bl::Key::LeftControl)) {
            // Zooms in proportion to the distance: at 10 with zoomSpeed 40, a mouse movement of 1
            // changes it by -1, to 9. The clamp further down also limits this.
            r.desiredDistance += std::fabs(r.desiredDistance) * input.getAxis("Mouse Y") * -kStep *
                                 r.zoomSpeed * 0.125f;
            dragged = true;
        } else if (input.getMouseButton(0)) {
            yaw += input.getAxis("Mouse X") * r.sensivety.x * kStep;
            pitch -= input.getAxis("Mouse Y") * r.sensivety.y * kStep;
            pitch = CamRotation::ClampAngle(pitch, r.YLimit.x, r.YLimit.y);
            r.desiredRotation = bl::Quaternion::euler(pitch, yaw, 0);
            r.rotation = orbit::blend(me.rotation(), r.desiredRotation, r.zoomDampening * kStep);
            me.setRotation(r.rotation);
            r.idleTimer = r.idleSmooth = 0;
            dragged = true;
        }
    }
    if (!dragged) {
        if (!r.Arrange) {
            // Counts passes in fixed units of kStep, not real time: an idleWait of 2 is exceeded
            // after about 100 passes. Dragging to rotate resets it.
            r.idleTimer += kStep;
            if (r.idleTimer > r.idleWait) {
                // Eases the idle turn in: the first pass adds 0.0001, and the gain grows with the
                // value until it reaches 1.
                r.idleSmooth = bl::mathf::clamp01(r.idleSmooth + (r.idleSmooth + kStep) * 0.005f);
                if (r.idleRotation) yaw += r.idleSmooth * r.idleSpeed * 0.001f;
            }
            pitch = CamRotation::ClampAngle(pitch, r.YLimit.x, r.YLimit.y);
        }
        r.desiredRotation = bl::Quaternion::euler(pitch, yaw, 0);
        r.rotation = orbit::blend(me.rotation(), r.desiredRotation, dt);
        me.setRotation(r.rotation);
    }
    float wanted = r.desiredDistance;
    if (r.GetInput) {
        wanted += input.getAxis("Mouse ScrollWheel") * -kStep * r.zoomSpeed *
                  std::fabs(r.desiredDistance);
    }
    wanted = bl::mathf::clamp(wanted, r.DistanceMinMax.x, r.DistanceMinMax.y);
    r.currentDistance = bl::mathf::lerp(r.currentDistance, wanted, r.zoomDampening * kStep);
    // The clamped value is stored, so scrolling past a limit does not build up distance to undo
    // later.
    r.desiredDistance = wanted;
    r.position = orbitPosition();
    if (!r.Arrange) {
        me.setPosition(r.position);
        return;
    }
    // Covers a share of the remaining gap each pass, 8% at a frame time of 0.02; the clamp
    // prevents overshoot on long frames. Arrange ends when all three axes are within Optimizer.
    bl::Vector3 at = bl::Vector3::lerp(me.position(), r.position, bl::mathf::clamp01(4 * dt));
    me.setPosition(at);
    bl::Vector3 gap = at - r.position;
    if (std::fabs(gap.x) < r.Optimizer && std::fabs(gap.y) < r.Optimizer &&
        std::fabs(gap.z) < r.Optimizer) {
        r.Arrange = false;
    }
}

void MyCamera::pick() {
    const bl::Input& input = engine().input();
    if (!input.getButtonDown("Fire1") && !input.getMouseButtonDown(0)) return;
    bl::Camera* camera = bl::Camera::main(gameObject().world());
    if (!camera) return;
    bl::RaycastHit hit;
    if (!bl::Physics::raycast(camera->screenPointToRay(input.mousePosition()), &hit, 100)) return;
    bl::Transform* at = hit.transform();
    if (!at) return;
    bl::GameObject* t = &at->gameObject();
    // The hit is recorded even when the object does not qualify as a target.
    RaysCaster.hitted = t;
    hit_ = t;
    if (!RaysCaster.qualifies(t->tag(), t->layer())) return;
    // Picking the current target again must not restart the glide.
    if (Rotation.targetObject.get() == t) return;
    Rotation.targetObject = t;
    Rotation.Arrange = true;
}

// The obstacle is kept when the ray later misses it, so fade() can still bring it back to full
// opacity.
void MyCamera::check() {
    bl::RaycastHit hit;
    if (!bl::Physics::raycast(transform().position(), transform().forward(), &hit)) return;
    if (bl::Transform* t = hit.transform(); t && t->gameObject().compareTag("obstacle")) {
        obstacle_ = &t->gameObject();
    }
}

void MyCamera::fade() {
    if (!obstacle_) return;
    auto* r = obstacle_->getComponent<bl::MeshRenderer>();
    if (!r) return;
    bl::RaycastHit hit;
    bool covered = bl::Physics::raycast(transform().position(), transform().forward(), &hit) &&
                   hit.transform() == &obstacle_->transform();
    bl::Material& m = r->material();
    float now = m.getFloat("_Transparency", 1);
    // Moves towards 0 while the obstacle is straight ahead and towards 1 otherwise, by a share of
    // the difference: at a frame time of 0.02, 1 becomes 0.96.
    m.setFloat("_Transparency",
               bl::mathf::lerp(now, covered ? 0.0f : 1.0f, 2 * engine().time().deltaTime()));
}

}  // namespace game
