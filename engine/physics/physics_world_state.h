#pragma once

// The physics world's Bullet objects and bookkeeping; only the engine's physics sources see it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace bl {
class GameObject;
}

namespace bl::physics_detail {

class ContactTracker;

struct WorldState {
    explicit WorldState(Engine& engine);
    ~WorldState();

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<ContactTracker> contacts;

    std::vector<Rigidbody*> bodies;  // in the Bullet world
    // A static collider or trigger in the Bullet world. The check for a moved transform before
    // every step reads only this and the transform: the collider and its state lie elsewhere in
    // memory, and a city has hundreds of them that never move.
    struct Standalone {
        Collider* collider;
        ColliderState* state;
        const Transform* transform;
        std::uint32_t seenVersion;  // the transform's version last mirrored into Bullet
    };
    std::vector<Standalone> standalone;
    std::uint64_t standaloneMovesSeen = 0;  // the world's watchedMoves() at the last look
    std::vector<RaycastVehicle*> vehicles;
    std::vector<Ref<Collider>> queuedColliders;
    std::vector<Ref<Rigidbody>> queuedBodies;
    std::array<std::uint32_t, 32> layerMasks;
    std::int64_t steps = 0;
    int colliders = 0;

    bool recording = false;
    std::vector<float> recordedInputs;

    // Queues a collider or body to (re)join the world before the next step or query.
    void queue(Collider& c);
    void queue(Rigidbody& b);
    // Every collider on and below `root`, as when a body above them comes or goes.
    void queueColliders(GameObject& root);
    // Takes a collider or body out of the Bullet world at once.
    void detach(Collider& c);
    void detach(Rigidbody& b);
    void forget(Collider& c);
    void forget(Rigidbody& b);

    // Brings queued changes into the Bullet world.
    void applyChanges();
    // Mirrors moved transforms into Bullet; bodies too when `bodies` is set.
    void mirrorTransforms(bool includeBodies);
    void writeBack();
    void step(float dt);

    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    Rigidbody* bodyOf(const btCollisionObject* object) const;
    bool queryAccepts(const Collider* c, std::uint32_t layerMask, bool hitTriggers) const;
    bool hitTriggers(QueryTriggers t, bool global) const {
        return t == QueryTriggers::UseGlobal ? global : t == QueryTriggers::Collide;
    }

    void recordInputs();
    void replayInputs(std::span<const float> inputs);

    // Makes the body's Bullet objects if it has none yet (outside the world).
    void attach(Rigidbody& b);
    // Moves a body's Bullet pose to its transform at once.
    void teleport(Rigidbody& b);

  private:
    void attach(Collider& c);
    void rebuild(Rigidbody& b);
    void addStandalone(Collider& c, Rigidbody* rider);
    std::unique_ptr<btCollisionShape> buildShape(Collider& c, bool forBody);
};

// The physics bookkeeping of the engine a component runs in, made on first use.
WorldState& worldOf(const Component& c);
// The same, when a world exists already.
WorldState* existingWorldOf(const Component& c);

// The object pose of a body's Bullet transform, and back.
btTransform bodyTransform(const Rigidbody& b);
// The world pose of a collider's shape (its centre included).
btTransform colliderTransform(const Collider& c);

}  // namespace bl::physics_detail
