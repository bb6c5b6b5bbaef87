#pragma once

#include <string>
#include <string_view>

namespace bl {
class GameObject;
class World;
}  // namespace bl

namespace bl::app {

// Finds the objects scripts name: an object name, or a `/`-separated path from a root object or
// from an object named on its own ("SplashPanel/Title"). Of several objects that fit, an active
// one wins, so the object on screen is found.
class ObjectFinder {
  public:
    explicit ObjectFinder(const World& world) : world_(world) {}

    GameObject* find(std::string_view path) const;
    // Why an object is not active in the hierarchy: "inactive", or "inactive under 'Parent'"
    // when its own flag is on.
    static std::string inactivity(const GameObject& object);
    // Its path from its root ("Canvas/Panel/Play").
    static std::string pathOf(const GameObject& object);

  private:
    const World& world_;
};

}  // namespace bl::app
