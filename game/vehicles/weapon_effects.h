#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {
class Rigidbody;
class Template;
class World;
}  // namespace bl

namespace game {

// What the weapons leave behind: explosions, splashes and wreckage thrown about.
class WeaponEffects {
  public:
    // A copy of `effect` at `at` (nothing without a template).
    static void Explode(const bl::Template& effect, bl::World& world, bl::Vector3 at,
                        bl::Quaternion rotation = bl::Quaternion::identity());
    static void Splash(const bl::Template& effect, bl::World& world, bl::Vector3 at, float scale);
    // The body falls free, is blown away from `at` and is gone 10 s later.
    static void KnockLoose(bl::Rigidbody& body, float force, bl::Vector3 at, float radius,
                           float upwards);
};

}  // namespace game
