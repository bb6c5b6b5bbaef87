/*
 * Looks up objects by the paths scripts write, and works the other way too: from an object to its
 * path, or to the reason it is not active.
 */
#include "app/script/object_finder.h"

#include "engine/core/world.h"

namespace bl::app {

GameObject* ObjectFinder::find(std::string_view path) const {
    if (GameObject* active = world_.find(path)) return active;
    if (GameObject* any = world_.findIncludingInactive(path)) return any;
    // A path may also start at an object below a root, named on its own.
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    // The part before the first slash holds no slash, so the recursion goes one level deep.
    // "SplashPanel/Title" finds SplashPanel, then looks up Title from its transform.
    GameObject* start = find(path.substr(0, slash));
    Transform* t = start ? start->transform().find(path.substr(slash + 1)) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

std::string ObjectFinder::inactivity(const GameObject& object) {
    if (!object.activeSelf()) return "inactive";
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        if (!o->activeSelf()) return "inactive under '" + pathOf(*o) + "'";
    }
    return "inactive";
}

std::string ObjectFinder::pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

}  // namespace bl::app
