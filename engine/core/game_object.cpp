/*
 * Carries out the object operations that involve the World: activation, scene membership and
 * attaching components. The object holds the state and owns its components, while the World is
 * told of each such change and applies its effects.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace bl {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logError("layer ", layer, " out of range 0..31 for '", name_, "'; it stays ", layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    world_.setObjectActive(*this, active);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

Engine& GameObject::engine() const {
    return world_.engine();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // A component added to an object already marked for destruction takes over the mark.
    c.destroyPending_ = destroyPending_;
    components_.push_back(std::move(component));
    world_.attached(c);
}

void GameObject::onParentChanged(bool wasActive) {
    // A new parent's scene spreads to this whole subtree before activation is refreshed; without a
    // parent the object keeps its scene.
    if (GameObject* p = parent()) world_.setSceneRecursive(*this, p->scene_);
    world_.refreshActivation(*this, wasActive);
}

}  // namespace bl
