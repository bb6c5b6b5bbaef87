/*
 * Turns Bullet's contact points into enter, stay and exit calls on scripts. collect() flattens the
 * touching points into raw_, sorts and groups them into one Pair per Key, then merges that list
 * with previous_ to decide the events. dispatch() delivers them to both sides and makes this
 * step's pairs the previous ones, so the two must alternate, once each per step. No script runs
 * during collect(), which reads Bullet's data directly.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/rigid_body.h"

namespace bl::physics_detail {

namespace {

// The collider still stands where the pair was made: not disabled, destroyed or rebuilt since.
bool unchanged(const Ref<Collider>& c, std::uint32_t generation) {
    const Collider* p = c.get();
    // A collider rebuilt between two steps is alive and enabled again; only its generation gives
    // it away.
    return p && p->physicsState().generation == generation && p->isActiveAndEnabled();
}

// Asleep or static: Bullet no longer refreshes its contacts.
bool resting(const Collider& c) {
    const Rigidbody* b = c.physicsState().body;
    // Static colliders count as resting, so a sleeping crate on the ground makes a pair in which
    // both sides rest.
    return !b || !b->physicsState().body || !b->physicsState().body->isActive();
}

Vector3 velocityOf(const Collider& c) {
    const Rigidbody* b = c.physicsState().body;
    if (!b) return {};
    const BodyState& s = b->physicsState();
    // After the step a dynamic body's velocity already includes the bounce, so the one saved
    // beforehand is used. Contacts do not change a kinematic body's velocity, so Bullet's current
    // value serves.
    if (b->isKinematic() && s.body) return fromBt(s.body->getLinearVelocity());
    return s.preStepVelocity;
}

}  // namespace

void ContactTracker::collect(WorldState& w) {
    raw_.clear();
    btDispatcher& dispatcher = w.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = o0->hasContactResponse() == false || o1->hasContactResponse() == false;
        // Solid pairs count as touching at distances up to kContactOffset, triggers only once the
        // shapes meet or overlap.
        const float limit = trigger ? 0.0f : kContactOffset;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > limit) continue;
            // A body's object can hold several colliders, so the point's shape index is passed
            // along to tell which one was touched.
            Collider* c0 = w.colliderOf(o0, p.m_index0);
            Collider* c1 = w.colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Point pt{fromBt(p.getPositionWorldOnA()), fromBt(p.getPositionWorldOnB()),
                     fromBt(p.m_normalWorldOnB), p.getDistance(), p.getAppliedImpulse()};
            // Bullet may list a pair either way round. Putting the lower serial first gives the
            // pair one key, and the normal must flip with the sides: (0, 1, 0) becomes (0, -1, 0).
            // Separation and impulse are the same from both sides.
            if (c0->serial() > c1->serial()) {
                std::swap(c0, c1);
                std::swap(pt.onA, pt.onB);
                pt.normalOnB = -pt.normalOnB;
            }
            Key key{c0->serial(), c1->serial(), c0->physicsState().generation,
                    c1->physicsState().generation};
            raw_.push_back({key, c0, c1, trigger, pt});
        }
    }
    // Brings the points of one pair together for the grouping below; being stable, it keeps them
    // in the order Bullet gave them.
    std::stable_sort(raw_.begin(), raw_.end(),
                     [](const Raw& x, const Raw& y) { return x.key < y.key; });

    current_.clear();
    for (const Raw& r : raw_) {
        // A new key starts a new pair: three points between serials 4 and 9 give one Pair holding
        // three points. Trigger pairs store no points, since their handlers receive only the other
        // collider.
        if (current_.empty() || current_.back().key != r.key) {
            current_.push_back({r.key, Ref<Collider>(r.a), Ref<Collider>(r.b), r.trigger, {}});
        }
        if (!r.trigger) current_.back().points.push_back(r.point);
    }

    // Compare with the last step. Pairs that vanished because both sides came to rest are
    // carried over without events; pairs whose collider was switched off, destroyed or rebuilt
    // end without an exit.
    events_.clear();
    std::vector<Pair> carried;
    std::size_t i = 0, j = 0;
    // Walks both sorted lists together. With previous pairs (2,5) and (3,4) and current pairs
    // (3,4) and (3,7), it yields an exit for (2,5), a stay for (3,4) and an enter for (3,7).
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            Pair& old = previous_[i];
            // The generations are part of the key, so a rebuilt collider that still touches
            // appears as a new pair and enters again, while its old pair is dropped here silently.
            if (unchanged(old.a, old.key.genA) && unchanged(old.b, old.key.genB)) {
                if (resting(*old.a) && resting(*old.b)) {
                    carried.push_back(old);
                } else {
                    events_.push_back({Phase::Exit, i});
                }
            }
            ++i;
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            events_.push_back({Phase::Enter, j++});
        } else {
            events_.push_back({Phase::Stay, j++});
            ++i;
        }
    }
    for (Pair& p : carried)
        current_.push_back(std::move(p));
    std::sort(current_.begin(), current_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void ContactTracker::dispatch() {
    // Scripts run now, outside Bullet; the pairs they act on stay alive through this list.
    for (const Event& e : events_) {
        const Pair& pair = e.phase == Phase::Exit ? previous_[e.pair] : current_[e.pair];
        // Both sides hear of the event, the collider with the lower serial first.
        deliver(pair, e.phase, true);
        deliver(pair, e.phase, false);
    }
    events_.clear();
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::deliver(const Pair& pair, Phase phase, bool sideA) {
    Collider* self = sideA ? pair.a.get() : pair.b.get();
    Collider* other = sideA ? pair.b.get() : pair.a.get();
    // A handler called earlier in this dispatch may have destroyed either collider.
    if (!self || !other) return;

    const std::uint32_t bit = pair.trigger ? kCallTrigger : kCallCollision;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, so a script on a
    // shared object is called once.
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    // Most sides (the ground, buildings) have no script that listens: build nothing for them.
    auto listens = [bit](const GameObject* o) {
        if (!o) return false;
        for (const auto& c : o->components()) {
            if ((c->callbacks() & bit) && c->isActiveAndEnabled()) return true;
        }
        return false;
    };
    if (!listens(targets[0]) && !listens(targets[1])) return;

    Collision collision;
    if (!pair.trigger) {
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = other->attachedRigidbody();
        // The other's velocity minus this one's: running at 10 m/s along +x into a wall reads as
        // -10, while the opposite side would read +10.
        collision.relativeVelocity = velocityOf(*other) - velocityOf(*self);
        // An exit pair comes from the previous step, so its points are out of date and are not
        // passed on.
        if (phase != Phase::Exit) {
            float total = 0;
            Vector3 normalSum;
            for (const Point& p : pair.points) {
                ContactPoint cp;
                cp.point = sideA ? p.onB : p.onA;
                // The stored normal points from b toward a, which already suits side a; side b
                // needs it reversed.
                cp.normal = sideA ? p.normalOnB : -p.normalOnB;
                cp.separation = p.separation;
                cp.thisCollider = self;
                cp.otherCollider = other;
                collision.contacts.push_back(cp);
                total += p.impulse;
                // Each point pushes along its own normal: two points with impulse 5 and an upward
                // normal add up to (0, 10, 0). This covers the normal impulses alone, without
                // friction.
                normalSum += cp.normal * p.impulse;
            }
            collision.impulse = total > 0 ? normalSum : Vector3{};
        }
    }

    for (GameObject* o : targets) {
        if (!o) continue;
        // Indexed: a handler may add components to its object.
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            // Checked again before each component, because the handler just called may have
            // deactivated either object. Returning ends this side's delivery altogether, including
            // the body's object.
            if (!o->activeInHierarchy() || !other->gameObject().activeInHierarchy()) return;
            Component* c = o->components()[k].get();
            // The earlier listener check only showed that some component listens; this one may
            // not, or a previous handler may have disabled it.
            if (!(c->callbacks() & bit) || !c->isActiveAndEnabled()) continue;
            if (pair.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        guardedCall(*c, "onTriggerEnter", [&] { c->onTriggerEnter(*other); });
                        break;
                    case Phase::Stay:
                        guardedCall(*c, "onTriggerStay", [&] { c->onTriggerStay(*other); });
                        break;
                    case Phase::Exit:
                        guardedCall(*c, "onTriggerExit", [&] { c->onTriggerExit(*other); });
                        break;
                }
            } else {
                switch (phase) {
                    case Phase::Enter:
                        guardedCall(*c, "onCollisionEnter",
                                    [&] { c->onCollisionEnter(collision); });
                        break;
                    case Phase::Stay:
                        guardedCall(*c, "onCollisionStay", [&] { c->onCollisionStay(collision); });
                        break;
                    case Phase::Exit:
                        guardedCall(*c, "onCollisionExit", [&] { c->onCollisionExit(collision); });
                        break;
                }
            }
        }
    }
}

}  // namespace bl::physics_detail
