#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace bl {
class Collider;
}

namespace bl::physics_detail {

struct WorldState;

// The contact pairs of the last two steps. After a step it gathers the touching pairs from
// Bullet's manifolds (one entry per pair of colliders, however many points and manifolds they
// share), compares them with the previous step's and hands the scripts enter, stay and exit
// events in the order of the colliders' serials, so every run hears them alike.
class ContactTracker {
  public:
    void collect(WorldState& w);
    void dispatch();

  private:
    struct Key {
        std::uint64_t a = 0, b = 0;  // serials, a < b
        std::uint32_t genA = 0, genB = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Point {
        Vector3 onA, onB;
        Vector3 normalOnB;  // from b toward a
        float separation;
        float impulse;
    };
    struct Pair {
        Key key;
        Ref<Collider> a, b;
        bool trigger = false;
        std::vector<Point> points;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        std::size_t pair;  // index into current_ (enter, stay) or previous_ (exit)
    };
    struct Raw {
        Key key;
        Collider* a;
        Collider* b;
        bool trigger;
        Point point;
    };

    void deliver(const Pair& pair, Phase phase, bool sideA);

    std::vector<Raw> raw_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Event> events_;
};

}  // namespace bl::physics_detail
