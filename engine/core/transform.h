#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object, local to its parent, with the world pose derived
// from the chain of parents and cached until something above changes.
class Transform {
  public:
    GameObject& gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // A null parent makes the object a root. Refuses to make an object its own descendant.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`, or null (with a log line) when out of range.
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name or `/`-separated path of names, inactive ones included.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }

    Vector3 position() const {
        updateWorld();
        return worldPosition_;
    }
    void setPosition(Vector3 p);
    Quaternion rotation() const {
        updateWorld();
        return worldRotation_;
    }
    void setRotation(Quaternion q);
    void setPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const {
        updateWorld();
        return worldScale_;
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }

    void translate(Vector3 delta, Space space = Space::Self);
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    // Bumped whenever this transform's world pose may have changed, by its own writes or by a
    // parent's. Systems that mirror poses (physics) compare it with the value they last saw.
    std::uint32_t version() const { return version_; }
    // While watched (calls with true outnumber those with false), every change of this
    // transform's world pose is counted in its world's watchedMoves(): a system that mirrors a
    // few of many transforms (the static colliders of a city) looks at them only after one
    // moved. Watching changes nothing of the pose.
    void watch(bool on) const;

  private:
    friend class GameObject;
    friend class World;
    explicit Transform(GameObject& owner) : owner_(owner) {}
    void markDirty();
    // Scripts read poses far more often than they change: the clean case stays inline.
    void updateWorld() const {
        if (worldDirty_) recomputeWorld();
    }
    void recomputeWorld() const;
    void detachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    // What a move's walk of the subtree touches, side by side so each node costs one line.
    std::vector<Transform*> children_;
    std::uint32_t version_ = 0;
    mutable bool worldDirty_ = true;
    mutable std::uint16_t watchers_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
};

}  // namespace bl
