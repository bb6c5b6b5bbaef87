/*
 * Keeps a tree of poses in which local values are stored and world values are derived on demand.
 * Writes end in markDirty, which flags the subtree and bumps its versions; a later read goes
 * through updateWorld and recomputes only what is flagged. World-space setters first convert into
 * the parent's frame and store just the local result. Parent and child links point both ways and
 * must change together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace bl {

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk meets this transform when the new parent is itself or lies below it. Linking them
    // would close a loop that root() and markDirty() could never leave.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            logError("cannot parent '", owner_.name(), "' under its own descendant '",
                     parent->owner_.name(), "'");
            return;
        }
    }
    // Read before the links change, since these getters compute through the current parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->inverseTransformPoint(worldPos);
            localRotation_ = (parent_->rotation().inverse() * worldRot).normalized();
            localScale_ = Vector3::safeDivide(worldScale, parent_->lossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    markDirty();
    owner_.onParentChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) {
        logError("child index ", index, " out of range for '", owner_.name(), "' with ",
                 childCount(), " children");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Goes down one level per name, so a plain name matches direct children only. Empty segments are
// skipped ("a//b" acts as "a/b"), and an empty path gives null. There is no backtracking: of two
// children named "a", only the first is searched for "b".
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    markDirty();
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markDirty();
}

void Transform::setRotation(Quaternion q) {
    q = q.normalized();
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
    markDirty();
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    // Both from the parent's pose, then one walk of the subtree.
    q = q.normalized();
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
    markDirty();
}

Vector3 Transform::transformPoint(Vector3 local) const {
    updateWorld();
    return worldPosition_ + worldRotation_ * Vector3::scale(worldScale_, local);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    updateWorld();
    // Undoes transformPoint in reverse order: an unrotated transform at x = 10 with scale 2 maps
    // world x = 14 to (14 - 10) / 2 = 2.
    return Vector3::safeDivide(worldRotation_.inverse() * (world - worldPosition_), worldScale_);
}

void Transform::translate(Vector3 delta, Space space) {
    // Only rotation is applied to the delta, so its length stays in world units whatever the
    // scale.
    if (space == Space::Self) delta = rotation() * delta;
    setPosition(position() + delta);
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    Quaternion r = Quaternion::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::watch(bool on) const {
    if (on) {
        ++watchers_;
    } else if (watchers_ > 0) {
        --watchers_;
    }
}

// Does not stop at nodes that are already dirty: their versions and the watched count must advance
// on every change, even if nobody read the pose in between.
void Transform::markDirty() {
    ++version_;
    worldDirty_ = true;
    if (watchers_) ++owner_.world().watchedMoves_;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::recomputeWorld() const {
    if (parent_) {
        // Climbs until it meets a clean ancestor; after this call the parent's cached world fields
        // can be read directly.
        parent_->updateWorld();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
        worldPosition_ =
            parent_->worldPosition_ +
            parent_->worldRotation_ * Vector3::scale(parent_->worldScale_, localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

}  // namespace bl
