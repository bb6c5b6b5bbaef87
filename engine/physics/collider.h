#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/bounds.h"

namespace bl {

class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

// What a collider's shape is, in the collider's local units (scaled by its transform when built).
struct ShapeDescription {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();                   // box: full extents
    float radius = 0.5f;                             // sphere and capsule
    float height = 2;                                // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;       // mesh, three per triangle
    bool convex = false;                             // mesh: use the convex hull
};

// The solid (or, as a trigger, the sensing) volume of an object. A collider belongs to the
// nearest enabled Rigidbody on its object or above it; without one it is static. Collisions
// and trigger events of a collider go to the enabled scripts on its object and on its body's
// object (each once, when they are the same object).
//
// Changes (shape, trigger flag, enabled) take effect before the next physics step or query.
// A collider takes its object's layer when it joins the world (a body's colliders all meet
// others as the body's object's layer); after changing a layer, disable and enable it again;
// a collider whose object moves relative to its body keeps the placement it had when it joined
// the body (re-enable it to take the new one). Disabling, deactivating or destroying a collider
// ends its contacts without exit events, and re-enabling starts them afresh with enter events.
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // A trigger senses bodies passing through it; it does not push them.
    void setIsTrigger(bool trigger);
    // Centre of the shape in the object's local units.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    // Friction (0..1, default 0.6) and bounciness (0..1, default 0).
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body this collider moves with, or null when it is static or not in the world.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as of the last physics step or query.
    Bounds bounds() const;
    // Stable within a run and identical across runs: orders contacts and query results.
    std::uint64_t serial() const { return serial_; }

    virtual ShapeDescription shape() const = 0;

    // The engine's own bookkeeping of this collider in the simulation.
    physics_detail::ColliderState& physicsState() const { return *state_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    Collider();
    // A shape setting changed: rebuild before the next step.
    void shapeChanged();

  private:
    bool isTrigger_ = false;
    Vector3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    std::uint64_t serial_ = 0;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace bl
