/*
 * Checks the list of lamp positions that the city layout yields, without building a scene or
 * running a game. Each lamp is traced back to the block it stands on, and its distance from the
 * kerb, its height and the direction of its arm are measured against that block's centre. The list
 * as a whole is then checked for its count, its spacing and its distance from the three gameplay
 * spawn points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_places.h"
#include "content/gameplay/gameplay_street_lamps.h"

namespace content {
namespace {

using bl::Vector3;

// The block whose pavement `p` is on (col, row), or {-1, -1} in a road or the harbour.
std::pair<int, int> blockAt(Vector3 p) {
    // Both comparisons below are strict, so a point exactly on the kerb line belongs to no block.
    for (int row = 0; row < CityLayout::kBlocks; ++row) {
        for (int col = 0; col < CityLayout::kBlocks; ++col) {
            const Vector3 c = CityLayout::blockCentre(col, row);
            const float h = CityLayout::kBlockSize * 0.5f;
            if (std::abs(p.x - c.x) < h && std::abs(p.z - c.z) < h &&
                CityLayout::kind(col, row) != BlockKind::Harbour)
                return {col, row};
        }
    }
    return {-1, -1};
}

TEST(StreetLamps, StandByTheKerbOfEveryBlockWithTheirArmsOverTheRoad) {
    const std::vector<CityLayout::Spawn> lamps = streetLampSpots();
    // Two lamps on each of four sides make 8 a block, so 33 * 8 = 264 in all.
    EXPECT_EQ(lamps.size(), 33u * 8) << "two a side round the 33 blocks one can walk round";
    for (const CityLayout::Spawn& lamp : lamps) {
        const Vector3 p = lamp.position;
        const auto [col, row] = blockAt(p);
        ASSERT_GE(col, 0) << "on a pavement: " << p.x << "," << p.z;
        const Vector3 c = CityLayout::blockCentre(col, row);
        // The larger of the two offsets belongs to the nearest side, so half the block size less
        // that offset is the distance to the nearest kerb.
        const float fromKerb =
            CityLayout::kBlockSize * 0.5f - std::max(std::abs(p.x - c.x), std::abs(p.z - c.z));
        EXPECT_NEAR(fromKerb, 1.5f, 1e-3f) << "by the kerb, clear of the walkers' line";
        EXPECT_NEAR(p.y, CityLayout::kPavementHeight, 1e-4f);
        // The arm (the model's forward) points out of the block, over the road's edge.
        const Vector3 arm = lamp.rotation * Vector3::forward();
        // With the lamp 1.5 inside the kerb and its arm square to it, a reach of 1.1 leaves the
        // head 0.4 inside.
        const Vector3 head = p + arm * 1.1f;
        EXPECT_LT(std::max(std::abs(head.x - c.x), std::abs(head.z - c.z)),
                  CityLayout::kBlockSize * 0.5f)
            << "the lamp hangs inside the kerb";
        const Vector3 out = p - c;
        // 0.7 lies just under the cosine of 45 degrees (0.707), so lamps towards a corner pass
        // while an arm along the pavement or into the block does not.
        EXPECT_GT(Vector3::dot(arm, Vector3{out.x, 0, out.z}.normalized()), 0.7f);
    }
    float nearest = 1e9f;
    // Starting j after i compares each pair once and keeps a lamp from being measured against
    // itself.
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        for (std::size_t j = i + 1; j < lamps.size(); ++j)
            nearest = std::min(nearest, Vector3::distance(lamps[i].position, lamps[j].position));
    }
    EXPECT_GT(nearest, 8) << "spread out (corner lamps of two sides are closest)";
    // None stands where the officer starts or in the way of his car and motorbike.
    for (const Vector3 spot :
         {GameplayPlaces::officerStart().position, GameplayPlaces::carSpawn().position,
          GameplayPlaces::bikeSpawn().position}) {
        for (const CityLayout::Spawn& lamp : lamps)
            EXPECT_GT(Vector3::distance(lamp.position, spot), 2) << spot.x << "," << spot.z;
    }
}

}  // namespace
}  // namespace content
