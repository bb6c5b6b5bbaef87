#pragma once

#include <vector>

#include "engine/math/vector3.h"
#include "game/character/pavement.h"

namespace game {

// The city's pavements as its passers-by walk them: the rings round the blocks, and the ways
// over the road from a ring's corner to the block across it, where they cross.
class Sidewalks {
  public:
    // A way over a road: from the kerb at `from` to the kerb at `onto` on ring `to`, whose
    // corner `corner` (numbered as Pavement::corners() has them) it walks on to.
    struct Crossing {
        int to = -1;
        int corner = 0;
        bl::Vector3 from, onto;
    };
    static constexpr float kKerbMargin = 0.4f;  // metres in from the kerb where one waits
    static constexpr float kWidestRoad = 30;    // metres; blocks farther apart are not crossed to

    int add(const Pavement& ring);
    int size() const { return static_cast<int>(rings_.size()); }
    // Ring `i` (the first for an index out of range; there must be one).
    const Pavement& ring(int i) const;
    // The crossings from corner `corner` of ring `i`: over the road on either side of the
    // corner, where a block lies across it (none, one or two).
    std::vector<Crossing> crossingsAt(int i, int corner) const;
    // The corner of a ring at signs `sx`, `sz` (-1 or 1) from its centre.
    static int cornerAt(int sx, int sz);
    static void cornerSigns(int corner, int* sx, int* sz);

  private:
    // The nearest ring across the road from ring `i` along x (`alongX`) or z, on the `sign`
    // side, or -1.
    int across(int i, bool alongX, int sign) const;
    std::vector<Pavement> rings_;
};

}  // namespace game
