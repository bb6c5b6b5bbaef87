#pragma once

#include <functional>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {

class GameObject;
class Transform;
class World;

// An object template: a factory that builds an object tree. Every copy is built afresh, with
// its own components; awake and onEnable run once the whole copy exists.
class Template {
  public:
    // `build` fills in the root (already named after the template): children, components, fields.
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // A copy at a world pose, at the root of the active scene.
    GameObject& instantiate(World& world, Vector3 position, Quaternion rotation) const;
    // A copy under `parent`, keeping the template's local placement.
    GameObject& instantiate(World& world, Transform& parent) const;

  private:
    GameObject& build(World& world, Transform* parent) const;

    std::string name_;
    Builder build_;
};

}  // namespace bl
