#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/math/vector3.h"

namespace bl {

class Collider;
class Component;
class Engine;
class RaycastVehicle;
class Rigidbody;
struct RaycastHit;

namespace physics_detail {
struct WorldState;
WorldState& worldOf(const Component& c);
WorldState* existingWorldOf(const Component& c);
}  // namespace physics_detail

// Whether a query reports trigger volumes; UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
// A ray of this length (metres) reaches across any level; "unbounded" rays use it.
inline constexpr float kUnboundedRay = 100000.0f;

// The simulation of one engine: bodies, colliders, triggers and vehicles, stepped in the fixed
// step (0.02 s of game time; none while the game is frozen). Each step, in this order:
//  1. changes since the last step take effect: new, removed and reshaped colliders and bodies;
//  2. moved transforms are mirrored: dynamic bodies and static colliders jump there, kinematic
//     bodies glide there during the step;
//  3. Bullet simulates the step (vehicles cast their wheel rays inside it);
//  4. dynamic bodies that moved write their pose back to their transforms;
//  5. the contact pairs of the step are gathered, de-duplicated and compared with the last
//     step's, and only then, outside Bullet, the scripts hear trigger and collision enter, stay
//     and exit, in a fixed order.
// Results depend only on what the scripts did: the same inputs give the same poses, bit for bit.
class PhysicsWorld final : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of `engine`, made the first time anything asks.
    static PhysicsWorld& of(Engine& engine);
    // The world of `engine` if one exists yet.
    static PhysicsWorld* find(const Engine& engine);

    // m/s^2, default (0, -9.81, 0).
    Vector3 gravity() const;
    void setGravity(Vector3 g);

    // Colliders on layers a and b (0..31) pass through each other and never meet in events.
    // Best set before a scene's bodies exist: a change later sorts every pair again, and their
    // contacts start afresh (with enter events).
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    // Whether layers a and b meet (the layer matrix).
    bool layersCollide(int a, int b) const;

    // Whether queries see trigger volumes when they do not say (default true).
    bool queriesHitTriggers = true;

    // The nearest collider along the ray within `maxDistance` metres whose layer is in
    // `layerMask`. `direction` need not be unit length. A ray that starts inside a collider does
    // not hit that collider.
    bool raycast(Vector3 origin, Vector3 direction, RaycastHit* hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider touching or inside the sphere, in creation order.
    std::vector<Collider*> overlapSphere(Vector3 center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Queries see colliders as of the last step; this mirrors moved transforms now.
    void syncTransforms();

    int bodyCount() const;
    int colliderCount() const;
    // Fixed steps simulated so far.
    std::int64_t stepCount() const;

    void fixedStep(float dt) override;

    // Measuring aids for benchmarks. While recording, each step keeps what this layer handed
    // Bullet (forces and wheel controls); stepBulletAlone replays such a record on Bullet alone,
    // with no mirroring, events or scripts, so a benchmark can tell this layer's cost.
    void setRecordingInputs(bool record);
    const std::vector<float>& lastStepInputs() const;
    void stepBulletAlone(float dt, std::span<const float> inputs);

  private:
    friend physics_detail::WorldState& physics_detail::worldOf(const Component& c);
    friend physics_detail::WorldState* physics_detail::existingWorldOf(const Component& c);
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace bl
