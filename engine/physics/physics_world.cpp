/*
 * Keeps a Bullet world in step with the engine's colliders and bodies and answers queries against
 * it. Changes are queued; applyChanges() later detaches, attaches and rebuilds what they touch,
 * and step() then mirrors moved transforms into Bullet, simulates once, writes poses back and
 * reports contacts. A solid collider under an active body becomes a child of that body's compound,
 * while static colliders and triggers get a collision object of their own. Queries apply the queue
 * first but do not look for moved transforms, which is the work of syncTransforms().
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigid_body.h"

namespace bl {

namespace physics_detail {

namespace {

Vector3 absScale(Vector3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Bullet asks this when it forms a broadphase pair, and a pair once formed is not asked about
// again. A change that alters the answer therefore needs the objects to leave and re-enter the
// world.
class LayerFilter final : public btOverlapFilterCallback {
  public:
    explicit LayerFilter(const WorldState& w) : w_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return w_.pairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const WorldState& w_;
};

}  // namespace

// Bullet puts a body's origin at its centre of mass, so the object's position is shifted by
// comOffset turned into world axes. writeBack() does the reverse, and both must use the same
// offset.
btTransform bodyTransform(const Rigidbody& b) {
    const Transform& t = b.transform();
    const Quaternion r = t.rotation();
    return btTransform(toBt(r), toBt(t.position() + r * b.physicsState().comOffset));
}

btTransform colliderTransform(const Collider& c) {
    const Transform& t = c.transform();
    const Quaternion r = t.rotation();
    // The signed scale places the centre, though shapes are built with the absolute one: a centre
    // at x = 1 under scale x = -2 gives an offset of -2.
    const Vector3 offset = r * Vector3::scale(t.lossyScale(), c.center());
    return btTransform(toBt(r), toBt(t.position() + offset));
}

WorldState::WorldState(Engine& e) : engine(e), contacts(std::make_unique<ContactTracker>()) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                      &configuration);
    world->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders are mirrored by hand when their transforms move.
    world->setForceUpdateAllAabbs(false);
    // Once a callback is set, Bullet skips its own group and mask test, so objects can all be
    // added with the default groups.
    filter = std::make_unique<LayerFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    layerMasks.fill(kAllLayers);
}

// The loop goes from the end because each removal shrinks Bullet's array.
WorldState::~WorldState() {
    // Whatever is still registered leaves Bullet before its world goes.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
        world->removeCollisionObject(world->getCollisionObjectArray()[i]);
}

// The flag keeps a collider in the queue once, however many of its properties change before the
// queue is applied. applyChanges() clears it before it detaches and attaches, so a change made
// during that work can queue the collider again.
void WorldState::queue(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.queued) return;
    s.queued = true;
    queuedColliders.emplace_back(c);
}

void WorldState::queue(Rigidbody& b) {
    BodyState& s = b.physicsState();
    if (s.queued) return;
    s.queued = true;
    queuedBodies.emplace_back(b);
}

// Only active colliders are queued; attach() would turn the others away.
void WorldState::queueColliders(GameObject& root) {
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) {
        if (c->isActiveAndEnabled()) queue(*c);
    }
}

// Takes a collider out of the world but keeps its shape, which attach() replaces and forget()
// frees. A collider that is in neither a compound nor the world passes through with nothing to
// undo.
void WorldState::detach(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.inCompound || s.inWorld) ++s.generation;
    if (s.inCompound && s.body) {
        // Out of the compound at once (Bullet moves the last child into the gap; so do we), so
        // it never holds a shape that is about to go; the body is rebuilt before it next moves.
        BodyState& bs = s.body->physicsState();
        const auto it = std::find(bs.children.begin(), bs.children.end(), &c);
        const auto index = static_cast<int>(it - bs.children.begin());
        // A collider attached since the last rebuild is in children but not yet in the compound,
        // so its index can lie past the compound's end. Then only the list is shortened.
        if (it != bs.children.end() && index < bs.compound->getNumChildShapes()) {
            bs.compound->removeChildShapeByIndex(index);
            *it = bs.children.back();
            bs.children.pop_back();
        } else {
            std::erase(bs.children, &c);
        }
        queue(*s.body);
    }
    if (s.inWorld && s.object) {
        world->removeCollisionObject(s.object.get());
        c.transform().watch(false);
        // The last entry moves into the freed slot and is told its new index, so no other entry
        // shifts: of five entries, removing index 1 moves entry 4 to slot 1. If the leaving entry
        // is itself the last, the renumbering hits that entry, which is why its -1 is written
        // afterwards.
        const auto idx = static_cast<std::size_t>(s.standaloneIndex);
        standalone[idx] = standalone.back();
        standalone[idx].state->standaloneIndex = static_cast<std::int64_t>(idx);
        standalone.pop_back();
        s.standaloneIndex = -1;
        --colliders;
    }
    // A collider in a compound has no object of its own, so the block above did not count it out.
    if (s.inCompound) --colliders;
    if (s.body && !s.inCompound) std::erase(s.body->physicsState().triggers, &c);
    // The object may go only after the world has let go of it, since Bullet holds a plain pointer
    // to it.
    s.object.reset();
    s.inWorld = false;
    s.inCompound = false;
    s.body = nullptr;
}

void WorldState::detach(Rigidbody& b) {
    BodyState& s = b.physicsState();
    if (!s.inWorld) return;
    // Vehicles leave first, while their body is still in the world.
    for (RaycastVehicle* v : s.vehicles)
        v->leaveWorld();
    world->removeRigidBody(s.body.get());
    s.inWorld = false;
    const auto idx = static_cast<std::size_t>(s.listIndex);
    bodies[idx] = bodies.back();
    bodies[idx]->physicsState().listIndex = static_cast<std::int64_t>(idx);
    bodies.pop_back();
    s.listIndex = -1;
    // Its colliders find their new place (an outer body, or static) when they are next applied.
    std::vector<Collider*> riders = s.children;
    // The list is a copy because detach(Collider&) removes entries from children and triggers
    // during the loop.
    riders.insert(riders.end(), s.triggers.begin(), s.triggers.end());
    for (Collider* c : riders) {
        detach(*c);
        if (c->isActiveAndEnabled()) queue(*c);
    }
    s.children.clear();
    s.triggers.clear();
    // The Bullet body is kept for a later rebuild(), and clearing its motion lets it come back at
    // rest.
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->clearForces();
}

// detach() comes first because the object or the compound still points at the shape.
void WorldState::forget(Collider& c) {
    detach(c);
    c.physicsState().shape.reset();
}

// Each vehicle is told through bodyGone() before the list is dropped. This also happens for a body
// that was not in the world, where detach() returns early.
void WorldState::forget(Rigidbody& b) {
    detach(b);
    BodyState& s = b.physicsState();
    for (RaycastVehicle* v : s.vehicles)
        v->bodyGone();
    s.vehicles.clear();
}

// Applying one change can queue another: detaching a collider queues its old body, and attaching
// it queues the new one. Those bodies are picked up within the same pass, and the outer loop takes
// what is queued later than that. Eight passes bound the work; anything still queued then waits
// for the next call.
void WorldState::applyChanges() {
    for (int pass = 0; pass < 8 && (!queuedBodies.empty() || !queuedColliders.empty()); ++pass) {
        std::vector<Rigidbody*> rebuilds;
        // A body can be queued on its own and again by a collider in one pass, since queued is
        // cleared in between. The marked flag keeps it in rebuilds once.
        auto mark = [&](Rigidbody* b) {
            BodyState& s = b->physicsState();
            s.queued = false;
            if (s.marked) return;
            s.marked = true;
            rebuilds.push_back(b);
        };
        std::vector<Ref<Rigidbody>> bs;
        // Swapping empties the queue first, so entries added during the loop land in a fresh list
        // instead of changing the one being walked.
        bs.swap(queuedBodies);
        for (auto& ref : bs) {
            if (Rigidbody* b = ref.get()) {
                mark(b);
                // The Bullet body must exist before colliders are handled, but its rebuild waits
                // until they have found their places.
                if (b->isActiveAndEnabled()) attach(*b);
            }
        }
        std::vector<Ref<Collider>> cs;
        cs.swap(queuedColliders);
        for (auto& ref : cs) {
            if (Collider* c = ref.get()) {
                c->physicsState().queued = false;
                detach(*c);
                attach(*c);
            }
        }
        // Bodies whose colliders came or went just now.
        bs.clear();
        bs.swap(queuedBodies);
        for (auto& ref : bs) {
            if (Rigidbody* b = ref.get()) mark(b);
        }
        for (Rigidbody* b : rebuilds) {
            b->physicsState().marked = false;
            if (b->isActiveAndEnabled()) rebuild(*b);
        }
    }
}

// Creates the Bullet body once and keeps it over later detaches. It does not enter the world here:
// rebuild() fills the compound, works out the inertia and adds it.
void WorldState::attach(Rigidbody& b) {
    BodyState& s = b.physicsState();
    if (!s.body) {
        s.compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, s.compound.get());
        s.body = std::make_unique<btRigidBody>(info);
        s.owner.body = &b;
        s.body->setUserPointer(&s.owner);
    }
}

// Must follow detach(), because it adds to lists and counts without looking whether the collider
// is there already.
void WorldState::attach(Collider& c) {
    if (!c.isActiveAndEnabled()) return;
    ColliderState& s = c.physicsState();
    Rigidbody* body = nullptr;
    // The nearest active body at or above the object wins. A disabled body on the way up is passed
    // over, so an active one further up can still take the collider.
    for (GameObject* o = &c.gameObject(); o && !body; o = o->parent()) {
        Rigidbody* rb = o->getComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) body = rb;
    }
    if (body && !body->physicsState().body) attach(*body);
    // A solid collider on a body needs a shape that can move as a solid. A trigger keeps its
    // triangles even when it rides on a body, unless it is marked convex.
    s.shape = buildShape(c, body && !c.isTrigger());
    // A mesh without indices has no shape: the collider stays out of the world and uncounted until
    // it is queued again.
    if (!s.shape) return;
    s.layer = c.gameObject().layer();
    s.builtScale = absScale(c.transform().lossyScale());
    s.owner.collider = &c;
    if (body && !c.isTrigger()) {
        s.body = body;
        s.inCompound = true;
        body->physicsState().children.push_back(&c);
        ++colliders;
        // The compound is filled in rebuild(), so several colliders added together cost one
        // rebuild.
        queue(*body);
    } else {
        addStandalone(c, body);
    }
}

// Bakes the absolute scale into the shape, so a new scale means a new shape; builtScale is stored
// to notice that. A sphere takes the largest axis: radius 0.5 under scale (1, 2, 3) becomes 1.5.
std::unique_ptr<btCollisionShape> WorldState::buildShape(Collider& c, bool forBody) {
    const ShapeDescription d = c.shape();
    const Vector3 s = absScale(c.transform().lossyScale());
    const float largest = std::max({s.x, s.y, s.z});
    ColliderState& st = c.physicsState();
    switch (d.kind) {
        case ShapeDescription::Kind::Box: {
            const Vector3 half = Vector3::scale(d.size, s) * 0.5f;
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The margin sits inside the box, so thin boxes (a 2 cm strip) stay their size.
            const float thinnest = std::min({half.x, half.y, half.z});
            // For the 2 cm strip the smallest half size is 0.01 m, so the margin becomes 0.005 m
            // instead of 0.04 m.
            box->setMargin(std::min(0.04f, thinnest * 0.5f));
            return box;
        }
        case ShapeDescription::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.radius * largest, 1e-4f));
        case ShapeDescription::Kind::Capsule: {
            const int axis = d.direction;
            const float across = axis == 0 ? std::max(s.y, s.z)
                                           : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            const float r = std::max(d.radius * across, 1e-4f);
            // Bullet's capsule height is the distance between the centres of the two caps. Height
            // 2 and radius 0.5 leave a cylinder of 1; a height below twice the radius leaves 0,
            // which makes a sphere.
            const float cylinder = std::max(d.height * along - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ShapeDescription::Kind::Mesh: {
            if (!d.vertices || !d.indices || d.indices->empty()) return nullptr;
            if (forBody || d.convex) {
                if (forBody && !d.convex) {
                    logWarning("mesh collider on '", c.gameObject().name(),
                               "' moves with a body; it collides as its convex hull");
                }
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false skips the bounds update for each point, and the one
                // recalcLocalAabb() call after the loop makes up for it.
                for (Vector3 v : *d.vertices)
                    hull->addPoint(toBt(Vector3::scale(v, s)), false);
                hull->recalcLocalAabb();
                return hull;
            }
            st.meshVertices.clear();
            for (Vector3 v : *d.vertices) {
                const Vector3 p = Vector3::scale(v, s);
                st.meshVertices.insert(st.meshVertices.end(), {p.x, p.y, p.z});
            }
            st.meshIndices = *d.indices;
            // The vectors must be full before their data() is taken: growing them later would move
            // the memory Bullet reads from.
            st.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(st.meshIndices.size() / 3), st.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(d.vertices->size()),
                st.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            return std::make_unique<btBvhTriangleMeshShape>(st.meshArray.get(), true);
        }
    }
    return nullptr;
}

void WorldState::addStandalone(Collider& c, Rigidbody* rider) {
    ColliderState& s = c.physicsState();
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    int flags = 0;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that rides on a body moves without being simulated, hence kinematic. It is kept
    // active because, with forced bounds updates off, Bullet's step refreshes the bounds of active
    // objects only.
    if (rider) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    s.object->setCollisionFlags(flags);
    s.object->setFriction(c.friction());
    s.object->setRestitution(c.bounciness());
    s.object->setWorldTransform(colliderTransform(c));
    s.object->setUserPointer(&s.owner);
    s.body = rider;
    if (rider) rider->physicsState().triggers.push_back(&c);
    world->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
    s.inWorld = true;
    s.standaloneIndex = static_cast<std::int64_t>(standalone.size());
    // The recorded version marks the present pose as seen, so the next mirrorTransforms() does not
    // place the object a second time.
    standalone.push_back({&c, &s, &c.transform(), c.transform().version()});
    c.transform().watch(true);
    ++colliders;
}

// Brings a body's Bullet side up to date in the order the values depend on each other: child
// places, centre of mass, compound, mass and inertia, then the pose. The body is out of the world
// meanwhile, and adding it again makes Bullet find its pairs afresh.
void WorldState::rebuild(Rigidbody& b) {
    attach(b);
    BodyState& s = b.physicsState();
    if (s.inWorld) {
        world->removeRigidBody(s.body.get());
    } else {
        s.listIndex = static_cast<std::int64_t>(bodies.size());
        bodies.push_back(&b);
    }
    s.layer = b.gameObject().layer();
    btCompoundShape& compound = *s.compound;
    // Emptied from the end, so Bullet has no child to move into a gap.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    // Child placements relative to the body's object, in its rotated frame (metres).
    const Transform& t = b.transform();
    const Quaternion inv = t.rotation().inverse();
    const Vector3 origin = t.position();
    std::vector<btTransform> places;
    Vector3 weighted;
    float weight = 0;
    for (Collider* c : s.children) {
        const btTransform world = colliderTransform(*c);
        // A collider's transform has its origin at the collider's centre, so rel is that centre
        // seen from the body.
        const Vector3 rel = inv * (fromBt(world.getOrigin()) - origin);
        const Quaternion rot = (inv * fromBt(world.getRotation())).normalized();
        places.emplace_back(toBt(rot), toBt(rel));
        btVector3 lo, hi;
        // The weights are volumes of bounding boxes, not true volumes. Boxes of volume 1 at x = 0
        // and volume 3 at x = 4 give (0 * 1 + 4 * 3) / 4 = 3. The floor of 1e-6 keeps a flat shape
        // from weighing nothing.
        c->physicsState().shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
        weighted += rel * volume;
        weight += volume;
    }
    if (b.customCenterOfMass_) {
        // A custom centre is in local units, so the scale applies: y = -0.5 under scale 2 becomes
        // -1 m.
        s.comOffset = Vector3::scale(t.lossyScale(), b.centerOfMass_);
    } else {
        s.comOffset = weight > 0 ? weighted / weight : Vector3{};
    }
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        btTransform place = places[i];
        // Subtracting the offset leaves the children where they are in the world once the body's
        // pose is moved to the centre of mass. They are added in the order of s.children, because
        // colliderOf() uses a compound index to look up that list.
        place.setOrigin(place.getOrigin() - toBt(s.comOffset));
        compound.addChildShape(place, s.children[i]->physicsState().shape.get());
    }
    compound.recalculateLocalAabb();

    btRigidBody& body = *s.body;
    // Read before the mass is set: Bullet's setMassProps() turns on the static flag for mass 0,
    // and writing these flags back afterwards takes it off, so a kinematic body is not static as
    // well.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without children there is no extent to work from and the inertia stays zero, which
        // Bullet treats as a body that cannot turn.
        if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(b.mass(), inertia);
        body.setMassProps(b.mass(), inertia);
        // Bullet's ordinary setActivationState() does not lift DISABLE_DEACTIVATION, so without
        // the forced call a body that used to be kinematic could not fall asleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(bulletDamping(b.drag()), bulletDamping(b.angularDrag()));
    body.setSleepingThresholds(0.1f, 0.1f);
    const btVector3 g = b.useGravity() ? world->getGravity() : btVector3(0, 0, 0);
    // addRigidBody() gives the world's gravity to dynamic bodies without this flag, so the flag
    // must be set before the body is added.
    body.setFlags(b.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(g);
    if (!s.children.empty()) {
        // Bullet keeps one friction and one bounciness per object, so the first collider's values
        // stand for the whole body.
        body.setFriction(s.children.front()->friction());
        body.setRestitution(s.children.front()->bounciness());
    }
    const btTransform pose = bodyTransform(b);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // The pose just written counts as seen, and frozen axes are held at it from here on.
    s.seenVersion = t.version();
    s.lockedPosition = t.position();
    s.lockedRotation = t.rotation();
    b.applyConstraintFactors();
    world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
    for (RaycastVehicle* v : s.vehicles)
        v->enterWorld();
}

// Places the body at its transform and leaves its velocity alone. The locked pose moves along, or
// writeBack() would pull frozen axes back to the old place.
void WorldState::teleport(Rigidbody& b) {
    BodyState& s = b.physicsState();
    const btTransform pose = bodyTransform(b);
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    if (!b.isKinematic()) s.body->activate(true);
    s.lockedPosition = b.transform().position();
    s.lockedRotation = b.transform().rotation();
    // Queries made before the next step find the body through its bounds, so these are refreshed
    // at once.
    world->updateSingleAabb(s.body.get());
    s.seenVersion = b.transform().version();
}

void WorldState::mirrorTransforms(bool includeBodies) {
    // Their transforms are watched: while none has moved since the last look (a city's static
    // colliders), none is read.
    const std::uint64_t moves = engine.world().watchedMoves();
    if (moves != standaloneMovesSeen) {
        standaloneMovesSeen = moves;
        for (Standalone& entry : standalone) {
            const Transform& t = *entry.transform;
            if (t.version() == entry.seenVersion) continue;
            // Stored before the scale test, so a rescaled collider is queued once for this move;
            // attaching it records its version anew.
            entry.seenVersion = t.version();
            Collider& c = *entry.collider;
            ColliderState& s = *entry.state;
            if (!(absScale(t.lossyScale()) == s.builtScale)) {
                queue(c);
                continue;
            }
            s.object->setWorldTransform(colliderTransform(c));
            world->updateSingleAabb(s.object.get());
        }
    }
    if (!includeBodies) return;
    for (Rigidbody* b : bodies) {
        BodyState& s = b->physicsState();
        // writeBack() stores the version its own write caused, so a difference here means that
        // something else moved the object.
        if (b->transform().version() != s.seenVersion) teleport(*b);
    }
}

void WorldState::writeBack() {
    for (Rigidbody* b : bodies) {
        BodyState& s = b->physicsState();
        btRigidBody& body = *s.body;
        if (b->isKinematic()) {
            // A kinematic body follows its transform; without a pending glide Bullet has not moved
            // it and there is nothing to copy back.
            if (!s.glidePending) continue;
            s.glidePending = false;
        } else if (!body.isActive()) {
            continue;
        }
        const std::uint32_t frozen = b->constraints();
        btTransform pose = body.getWorldTransform();
        Quaternion r = fromBt(pose.getRotation());
        // The inverse of bodyTransform(): with comOffset (0, 0.5, 0), no rotation and Bullet's
        // origin at y = 2, the object stands at y = 1.5.
        Vector3 p = fromBt(pose.getOrigin()) - r * s.comOffset;
        if (frozen) {
            // Keep frozen axes exactly where they were frozen; the solver only nearly does.
            btVector3 v = body.getLinearVelocity();
            if (frozen & kFreezePositionX) p.x = s.lockedPosition.x, v.setX(0);
            if (frozen & kFreezePositionY) p.y = s.lockedPosition.y, v.setY(0);
            if (frozen & kFreezePositionZ) p.z = s.lockedPosition.z, v.setZ(0);
            // Restored only when every bit of kFreezeRotation is set; a partly frozen rotation
            // keeps the solver's result.
            if ((frozen & kFreezeRotation) == kFreezeRotation) r = s.lockedRotation;
            body.setLinearVelocity(v);
            body.setWorldTransform(btTransform(toBt(r), toBt(p + r * s.comOffset)));
        }
        Transform& t = b->transform();
        t.setPositionAndRotation(p, r);
        // Taken after the write, so that mirrorTransforms() does not mistake this move for a
        // script's and teleport the body.
        s.seenVersion = t.version();
        // Triggers riding the body follow it now, so queries between steps see them there.
        for (Collider* c : s.triggers) {
            ColliderState& cs = c->physicsState();
            cs.object->setWorldTransform(colliderTransform(*c));
            standalone[static_cast<std::size_t>(cs.standaloneIndex)].seenVersion =
                c->transform().version();
        }
    }
}

bool WorldState::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const auto* oa = static_cast<const ObjectOwner*>(a->getUserPointer());
    const auto* ob = static_cast<const ObjectOwner*>(b->getUserPointer());
    // Probes of queries carry no owner; the query filters what they find.
    if (!oa || !ob) return true;
    // A trigger that rides on a body counts as part of it here, so it does not react to that
    // body's own colliders.
    const Rigidbody* ba = oa->body ? oa->body : oa->collider->physicsState().body;
    const Rigidbody* bb = ob->body ? ob->body : ob->collider->physicsState().body;
    if (!ba && !bb) return false;  // two static things never meet
    if (ba == bb) return false;    // parts of one body
    const bool trigger =
        (oa->collider && oa->collider->isTrigger()) || (ob->collider && ob->collider->isTrigger());
    // A trigger pair passes even without a dynamic body, so a kinematic door can set off a static
    // trigger.
    const bool dynamic = (ba && !ba->isKinematic()) || (bb && !bb->isKinematic());
    if (!trigger && !dynamic) return false;  // kinematic against kinematic or static
    // These are the layers stored at the last attach or rebuild, so a new layer counts only once
    // the object has been applied again.
    const int la = oa->body ? ba->physicsState().layer : oa->collider->physicsState().layer;
    const int lb = ob->body ? bb->physicsState().layer : ob->collider->physicsState().layer;
    return (layerMasks[static_cast<std::size_t>(la)] >> lb) & 1u;
}

// A standalone object answers before the index is looked at, since for a mesh the index is a
// triangle's number. For a body it is the compound child. Without a usable index a lone child is
// still certain, while among several the answer is null.
Collider* WorldState::colliderOf(const btCollisionObject* object, int childIndex) const {
    const auto* o = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!o) return nullptr;
    if (o->collider) return o->collider;
    const auto& children = o->body->physicsState().children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
        return children[static_cast<std::size_t>(childIndex)];
    return children.size() == 1 ? children.front() : nullptr;
}

Rigidbody* WorldState::bodyOf(const btCollisionObject* object) const {
    const auto* o = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!o) return nullptr;
    return o->body ? o->body : o->collider->physicsState().body;
}

// Reads the object's current layer, where pairAllowed() uses the stored one, so a query notices a
// changed layer at once.
bool WorldState::queryAccepts(const Collider* c, std::uint32_t layerMask, bool triggers) const {
    if (!c) return false;
    if (c->isTrigger() && !triggers) return false;
    return (layerMask >> c->gameObject().layer()) & 1u;
}

// The second applyChanges() takes up colliders that mirrorTransforms() has queued for a changed
// scale; without it they would go through the step with their old shape.
void WorldState::step(float dt) {
    applyChanges();
    mirrorTransforms(true);
    applyChanges();
    for (Rigidbody* b : bodies) {
        BodyState& s = b->physicsState();
        // The solver overwrites velocities, so those from before a collision are saved here.
        s.preStepVelocity = fromBt(s.body->getLinearVelocity());
    }
    if (recording) recordInputs();
    // With zero substeps allowed, Bullet takes one step of exactly dt and carries no leftover time
    // into the next.
    world->stepSimulation(dt, 0, dt);
    ++steps;
    // Poses go back before contacts are dispatched, so whoever is told of a contact sees the
    // transforms of after the step.
    writeBack();
    contacts->collect(*this);
    contacts->dispatch();
}

// A body takes 12 floats: linear velocity, angular velocity, force and torque, three each. This
// runs just before the simulation because Bullet clears the forces at the end of it.
void WorldState::recordInputs() {
    recordedInputs.clear();
    // Velocities too: scripts set them directly (a car's steering helper does).
    for (Rigidbody* b : bodies) {
        const btRigidBody& body = *b->physicsState().body;
        for (const btVector3& v : {body.getLinearVelocity(), body.getAngularVelocity(),
                                   body.getTotalForce(), body.getTotalTorque()})
            recordedInputs.insert(recordedInputs.end(), {v.x(), v.y(), v.z()});
    }
    for (RaycastVehicle* v : vehicles)
        v->recordControls(recordedInputs);
}

// Reads the layout recordInputs() writes, so bodies and vehicles must stand in the same order as
// they did then. If fewer than 12 values are left for a body, the replay stops there and the
// bodies before it keep their new values.
void WorldState::replayInputs(std::span<const float> in) {
    std::size_t k = 0;
    for (Rigidbody* b : bodies) {
        if (k + 12 > in.size()) return;
        btRigidBody& body = *b->physicsState().body;
        auto at = [&](std::size_t i) { return btVector3(in[k + i], in[k + i + 1], in[k + i + 2]); };
        body.setLinearVelocity(at(0));
        body.setAngularVelocity(at(3));
        body.clearForces();
        body.applyCentralForce(at(6));
        body.applyTorque(at(9));
        k += 12;
    }
    // Each vehicle returns the position at which the next one starts to read.
    for (RaycastVehicle* v : vehicles)
        k = v->replayControls(in, k);
}

WorldState& worldOf(const Component& c) {
    return *PhysicsWorld::of(c.engine()).state_;
}

// Gives null when the engine has no physics world, where worldOf() would create one.
WorldState* existingWorldOf(const Component& c) {
    PhysicsWorld* w = PhysicsWorld::find(c.engine());
    return w ? w->state_.get() : nullptr;
}

}  // namespace physics_detail

using physics_detail::fromBt;
using physics_detail::toBt;

PhysicsWorld::PhysicsWorld(Engine& engine)
    : state_(std::make_unique<physics_detail::WorldState>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

// The engine owns the world as one of its systems, and a new one is built only when none is
// registered.
PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* w = engine.system<PhysicsWorld>()) return *w;
    return engine.addSystem(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld* PhysicsWorld::find(const Engine& engine) {
    return engine.system<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return fromBt(state_->world->getGravity());
}

void PhysicsWorld::setGravity(Vector3 g) {
    state_->world->setGravity(toBt(g));
    for (Rigidbody* b : state_->bodies) {
        if (b->useGravity()) b->physicsState().body->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        logError("layer collision between ", a, " and ", b, ": layers are 0..31");
        return;
    }
    auto set = [&](int x, int y) {
        auto& m = state_->layerMasks[static_cast<std::size_t>(x)];
        // For x = 2 and y = 5 this clears or sets bit 5 of mask 2. It is done in both directions
        // because pairAllowed() looks from only one side, and Bullet decides which object comes
        // first.
        m = ignore ? (m & ~(1u << y)) : (m | (1u << y));
    };
    set(a, b);
    set(b, a);
    // Pairs already found were let through under the old matrix: find them again.
    auto& w = *state_;
    for (const auto& entry : w.standalone)
        w.queue(*entry.collider);
    for (Rigidbody* body : w.bodies)
        w.queue(*body);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    return !layersCollide(a, b);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // A layer out of range collides with nothing, so getIgnoreLayerCollision() reports it as
    // ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (state_->layerMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

namespace {

// Gathers the hits of one ray. Boxes with an object of their own are solved exactly in
// needsCollision(), before Bullet tests their shape; other hits arrive through addSingleResult().
// Even in nearest mode the list can hold several candidates, as a farther one may be found first,
// so the caller still has to sort.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const physics_detail::WorldState& w, std::uint32_t mask, bool triggers, bool all,
                 const btVector3& from, const btVector3& to)
        : w_(w), mask_(mask), triggers_(triggers), all_(all), from_(from), to_(to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = static_cast<const physics_detail::ObjectOwner*>(o->getUserPointer());
        if (!owner) return false;
        if (!owner->collider) return true;  // a body: its colliders are judged one by one
        if (!w_.queryAccepts(owner->collider, mask_, triggers_)) return false;
        btScalar fraction;
        btVector3 normal;
        bool isBox;
        if (physics_detail::rayEntersBox(*o, from_, to_, &fraction, &normal, &isBox)) {
            // Bullet asks from a const callback; the hits are this query's own scratch list.
            auto& self = const_cast<RayCollector&>(*this);
            // In nearest mode the lowered fraction also limits the shapes Bullet tests after this
            // one.
            if (all_ || fraction < self.m_closestHitFraction) {
                self.hits.push_back({fraction, physics_detail::fromBt(normal), owner->collider});
                if (!all_) self.m_closestHitFraction = fraction;
            }
        }
        // A box is settled here whether it was hit or missed; answering true would let Bullet
        // report it a second time.
        return !isBox;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet gives no shape info for some hits, and -1 lets colliderOf() fall back on a lone
        // child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = w_.colliderOf(r.m_collisionObject, child);
        // A rejected hit leaves the limit as it was, so the ray goes on to what lies behind it.
        if (!w_.queryAccepts(c, mask_, triggers_)) return m_closestHitFraction;
        btVector3 n = r.m_hitNormalLocal;
        if (!normalInWorld) n = r.m_collisionObject->getWorldTransform().getBasis() * n;
        hits.push_back({r.m_hitFraction, physics_detail::fromBt(n.normalized()), c});
        // Leaving the limit unchanged lets farther hits come in as well.
        if (all_) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    struct Hit {
        float fraction;
        Vector3 normal;
        Collider* collider;
    };
    std::vector<Hit> hits;

  private:
    const physics_detail::WorldState& w_;
    std::uint32_t mask_;
    bool triggers_;
    bool all_;
    btVector3 from_, to_;
};

}  // namespace

namespace {

// The colliders along a ray, nearest first; only the nearest unless `all`.
std::vector<RaycastHit> trace(physics_detail::WorldState& w, Vector3 origin, Vector3 direction,
                              float maxDistance, std::uint32_t layerMask, bool triggers, bool all) {
    std::vector<RaycastHit> out;
    w.applyChanges();
    const Vector3 dir = direction.normalized();
    // Bullet needs a finite end point, so an infinite distance is replaced by a fixed long one.
    const float length = std::isfinite(maxDistance) ? maxDistance : kUnboundedRay;
    // Turns away a direction of zero length and a distance of zero or less, which would give a ray
    // without extent.
    if (dir.sqrMagnitude() == 0 || !(length > 0)) return out;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * length);
    RayCollector collect(w, layerMask, triggers, all, from, to);
    w.world->rayTest(from, to, collect);
    // Bullet does not report hits in order of distance. Equal fractions fall back on serial
    // numbers, so ties are not left to the order in which Bullet found them.
    std::stable_sort(collect.hits.begin(), collect.hits.end(), [](const auto& a, const auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->serial() < b.collider->serial();
    });
    if (!all && collect.hits.size() > 1) collect.hits.resize(1);
    for (const auto& h : collect.hits) {
        RaycastHit hit;
        // The fraction runs along the whole ray: 0.25 of a 20 m ray is 5 m.
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = h.normal;
        hit.collider = h.collider;
        hit.rigidbody = h.collider->attachedRigidbody();
        out.push_back(std::move(hit));
    }
    return out;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    return trace(*state_, origin, direction, maxDistance, layerMask,
                 state_->hitTriggers(triggers, queriesHitTriggers), true);
}

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits = trace(*state_, origin, direction, maxDistance, layerMask,
                                         state_->hitTriggers(triggers, queriesHitTriggers), false);
    if (hits.empty()) return false;
    // Written only on a hit, so the caller's value survives a miss.
    if (hit) *hit = std::move(hits.front());
    return true;
}

namespace {

// Collects the colliders that touch the probe. An object with its own collider is judged before
// the shapes are tested, but a body passes here and its children are judged contact by contact,
// since they may differ in layer.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const physics_detail::WorldState& w, const btCollisionObject* probe,
                     std::uint32_t mask, bool triggers)
        : w_(w), probe_(probe), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = static_cast<const physics_detail::ObjectOwner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider) return w_.queryAccepts(owner->collider, mask_, triggers_);
        return true;
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may hand over the pair in either order, so the probe's side is found first and
        // the child index is taken from the other side.
        const bool first = w0->getCollisionObject() == probe_;
        const btCollisionObject* other =
            first ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = w_.colliderOf(other, first ? i1 : i0);
        if (w_.queryAccepts(c, mask_, triggers_)) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

  private:
    const physics_detail::WorldState& w_;
    const btCollisionObject* probe_;
    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    auto& w = *state_;
    w.applyChanges();
    // Written this way round so that NaN is turned away along with negative radii. A radius of 0
    // passes and becomes a sphere of 0.1 mm.
    if (!(radius >= 0)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is not added to the world, so nothing has to be removed
    // afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector collect(w, &probe, layerMask, w.hitTriggers(triggers, queriesHitTriggers));
    w.world->contactTest(&probe, collect);
    auto& found = collect.found;
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    // A collider touched at several points was added several times. Sorting has put these entries
    // side by side, which std::unique() needs.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void PhysicsWorld::syncTransforms() {
    state_->applyChanges();
    state_->mirrorTransforms(true);
    // Rebuilds the colliders whose changed scale was noticed just above.
    state_->applyChanges();
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(state_->bodies.size());
}

// Counts solid colliders inside bodies as well as standalone ones.
int PhysicsWorld::colliderCount() const {
    return state_->colliders;
}

std::int64_t PhysicsWorld::stepCount() const {
    return state_->steps;
}

void PhysicsWorld::fixedStep(float dt) {
    state_->step(dt);
}

void PhysicsWorld::setRecordingInputs(bool record) {
    state_->recording = record;
}

// Refilled by each step while recording is on, and left as it was once recording is turned off.
const std::vector<float>& PhysicsWorld::lastStepInputs() const {
    return state_->recordedInputs;
}

// Runs only Bullet's share of a step: queued changes are not applied, poses do not reach the
// transforms, contacts are not reported and stepCount() stays the same.
void PhysicsWorld::stepBulletAlone(float dt, std::span<const float> inputs) {
    state_->replayInputs(inputs);
    state_->world->stepSimulation(dt, 0, dt);
}

}  // namespace bl
