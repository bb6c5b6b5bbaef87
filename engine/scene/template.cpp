/*
 * Builds a fresh object tree from a template: both instantiate() overloads go through build(),
 * which creates the named root and lets the builder fill it.
 */
#include "engine/scene/template.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace bl {

GameObject& Template::build(World& world, Transform* parent) const {
    world.beginBuild();
    GameObject& root = world.createObject(name_, parent);
    if (build_) {
        build_(root);
    } else {
        logError("template '", name_, "' has nothing to build; an empty object was made");
    }
    world.endBuild();
    return root;
}

GameObject& Template::instantiate(World& world, Vector3 position, Quaternion rotation) const {
    // This pair encloses the one in build(), so the pose is set before the outermost endBuild().
    world.beginBuild();
    GameObject& root = build(world, nullptr);
    root.transform().setPositionAndRotation(position, rotation);
    world.endBuild();
    return root;
}

GameObject& Template::instantiate(World& world, Transform& parent) const {
    return build(world, &parent);
}

}  // namespace bl
