/*
 * Checks the generated city at two levels. The layout and lane tests question the plain data of
 * CityLayout and cityLanes() without a world. The CityTest fixture builds the city once in a
 * headless game, and its tests probe the result with rays, component searches and a path query.
 * Since they share that one world, a test must leave it as it found it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/mesh_renderer.h"
#include "packages/traffic/lane_network.h"
#include "tests/support/headless_game.h"

namespace content {
namespace {

using bl::Vector3;

TEST(CityLayout, GridIsSymmetricAndFitsTheCity) {
    EXPECT_FLOAT_EQ(CityLayout::roadCentre(0), -CityLayout::roadCentre(CityLayout::kBlocks));
    // The outermost road lies wholly inside the city: its outer edge is the city's edge.
    EXPECT_FLOAT_EQ(CityLayout::roadCentre(0) - CityLayout::kRoadWidth / 2, -CityLayout::kHalfSize);
    EXPECT_GT(CityLayout::kBlockSize, 100);
    int harbour = 0, buildings = 0;
    for (int r = 0; r < CityLayout::kBlocks; ++r) {
        for (int c = 0; c < CityLayout::kBlocks; ++c) {
            harbour += CityLayout::kind(c, r) == BlockKind::Harbour;
            buildings += CityLayout::kind(c, r) == BlockKind::Buildings;
        }
    }
    // One pavement for each block outside the harbour and four buildings for each building block:
    // 4 harbour blocks, say, would leave 36 - 4 = 32 pavements.
    EXPECT_EQ(CityLayout::pavements().size(), 36u - harbour);
    EXPECT_EQ(CityLayout::buildings().size(), 4u * buildings);
    for (const CityBox& b : CityLayout::buildings()) {
        EXPECT_FALSE(CityLayout::inHarbour(b.center));
        EXPECT_GE(b.size.y, 12);
    }
    EXPECT_TRUE(CityLayout::inHarbour(CityLayout::boatSpawns().front().position));
}

TEST(CityLanes, EveryLaneLeadsOnAndNoneCrossesWater) {
    const auto lanes = cityLanes();
    ASSERT_GT(lanes->size(), 150);
    for (int i = 0; i < lanes->size(); ++i) {
        const auto& s = lanes->segment(i);
        EXPECT_FALSE(s.next.empty()) << i;
        // Only the lane's midpoint is tested against the harbour, not its whole length.
        EXPECT_FALSE(CityLayout::inHarbour((s.start + s.end) * 0.5f)) << i;
        EXPECT_GT(s.length(), 100);
        // Consecutive lanes need not touch: a gap of under 20 is allowed between one's end and the
        // next one's start.
        for (int n : s.next)
            EXPECT_LT(Vector3::distance(s.end, lanes->segment(n).start), 20) << i;
    }
}

class CityTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        game = new bl::test::HeadlessGame();
        city = new City(buildCity(game->world()));
    }
    static void TearDownTestSuite() {
        // The city goes first, while the world that holds its objects still exists.
        delete city;
        delete game;
    }
    static bl::test::HeadlessGame* game;
    static City* city;

    // Casts a ray straight down, up to 200 units, and names the object it hits first. Triggers are
    // passed through unless asked for. On a miss y keeps its old value, so check the name before
    // trusting the height.
    static std::string groundAt(Vector3 top, bool triggers = false, float* y = nullptr) {
        bl::RaycastHit hit;
        auto& physics = bl::PhysicsWorld::of(game->engine());
        if (!physics.raycast(top, {0, -1, 0}, &hit, 200, bl::kAllLayers,
                             triggers ? bl::QueryTriggers::Collide : bl::QueryTriggers::Ignore))
            return "";
        if (y) *y = hit.point.y;
        return hit.collider->gameObject().name();
    }
};

bl::test::HeadlessGame* CityTest::game = nullptr;
City* CityTest::city = nullptr;

TEST_F(CityTest, RaysFindRoadsKerbsRoofsAndWater) {
    float y = 0;
    const float road = CityLayout::roadCentre(2);
    EXPECT_EQ(groundAt({road, 50, -50}, false, &y), "Ground");
    EXPECT_NEAR(y, 0, 1e-4f);
    const Vector3 block = CityLayout::blockCentre(2, 2);  // a park
    EXPECT_EQ(groundAt({block.x, 50, block.z}, false, &y), "Pavement");
    EXPECT_NEAR(y, CityLayout::kPavementHeight, 1e-4f);
    const CityBox tower = CityLayout::buildings().front();
    EXPECT_EQ(groundAt({tower.center.x, 100, tower.center.z}, false, &y), "Building");
    // The box is given by its centre, so the roof is half its height above that.
    EXPECT_NEAR(y, tower.center.y + tower.size.y / 2, 1e-3f);
    const Vector3 sea = CityLayout::boatSpawns()[1].position;
    // The same spot is probed twice: with triggers the ray stops at the water's surface, without
    // them it goes on to the harbour floor.
    EXPECT_EQ(groundAt({sea.x, 50, sea.z}, true, &y), "Water");
    EXPECT_NEAR(y, CityLayout::kWaterLevel, 1e-3f);
    EXPECT_EQ(groundAt({sea.x, 50, sea.z}, false, &y), "HarbourFloor");
    EXPECT_NEAR(y, CityLayout::kHarbourFloor, 1e-3f);
    const Vector3 pad = CityLayout::helicopterSpawn().position;
    // Starts only 20 above the pad, and below only 5 above the car, so anything higher up is not
    // seen.
    EXPECT_EQ(groundAt(pad + Vector3{0, 20, 0}), "Helipad");
    const Vector3 car = CityLayout::carSpawn().position;
    EXPECT_EQ(groundAt(car + Vector3{0, 5, 0}), "Ground");
}

TEST_F(CityTest, RampRisesToAJump) {
    const CityBox r = CityLayout::ramp();
    float low = 0, high = 0;
    // Samples 6 before the centre and 6.5 past it. Heights under 0.6 and over 2.5 mean a climb of
    // more than 1.9 over 12.5 along +z.
    EXPECT_EQ(groundAt({r.center.x, 20, r.center.z - 6}, false, &low), "Ramp");
    EXPECT_EQ(groundAt({r.center.x, 20, r.center.z + 6.5f}, false, &high), "Ramp");
    EXPECT_LT(low, 0.6f);
    EXPECT_GT(high, 2.5f);
}

TEST_F(CityTest, WaterIsATriggerTaggedWater) {
    bl::GameObject* water = city->water.get();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->tag(), "Water");
    EXPECT_TRUE(water->getComponent<bl::BoxCollider>()->isTrigger());
}

TEST_F(CityTest, StaticBoxesShareAFewColours) {
    std::set<const bl::Material*> materials;
    int renderers = 0;
    for (bl::MeshRenderer* r : game->world().findObjectsOfType<bl::MeshRenderer>()) {
        EXPECT_TRUE(r->isStatic);
        // Counts material objects by address, so two materials of the same colour count as two:
        // the boxes must share the object itself.
        materials.insert(r->sharedMaterial().get());
        ++renderers;
    }
    // A floor under the count, as a world with no renderers would pass the loop untested.
    EXPECT_GT(renderers, 150);
    EXPECT_LE(materials.size(), 14u);
    EXPECT_GE(materials.size(), 8u);  // asphalt, kerbs, grass, water, buildings...
}

// Markings are drawn on their own layer, which the gameplay cameras stop drawing early; the
// ground and the buildings stay on the layers the rays and the far clip expect.
TEST_F(CityTest, OnlyTheMarkingsAreDrawnOnTheMarkingLayer) {
    // Collects every layer used under each name. A name that no renderer has yields an empty set
    // below and fails, so a renamed object cannot pass unnoticed.
    std::map<std::string, std::set<int>> layers;
    for (bl::MeshRenderer* r : game->world().findObjectsOfType<bl::MeshRenderer>())
        layers[r->gameObject().name()].insert(r->gameObject().layer());
    EXPECT_EQ(layers["Marking"], std::set<int>{CityLayout::kMarkingLayer});
    EXPECT_EQ(layers["Building"], std::set<int>{0});
    EXPECT_EQ(layers["Ground"], std::set<int>{CityLayout::kGroundLayer});
    EXPECT_EQ(layers["Pavement"], std::set<int>{CityLayout::kGroundLayer});
}

TEST_F(CityTest, NavigationMeshRoutesAcrossTheCity) {
    ASSERT_TRUE(city->navMesh);
    bl::NavMeshPath path;
    const Vector3 from{CityLayout::roadCentre(0), 0, CityLayout::roadCentre(0)};
    const Vector3 to{CityLayout::roadCentre(4), 0, CityLayout::roadCentre(5)};
    ASSERT_TRUE(city->navMesh->calculatePath(from, to, path));
    EXPECT_EQ(path.status, bl::PathStatus::Complete);
    // No path is shorter than the straight line; the 1 is slack for the ends.
    EXPECT_GT(path.length(), Vector3::distance(from, to) - 1);
    // On evenly spaced roads, going 4 blocks one way and 5 the other is 9 against sqrt(41) = 6.4
    // in a straight line, a ratio of 1.41, so a path that keeps to the grid still passes.
    EXPECT_LT(path.length(), Vector3::distance(from, to) * 1.5f);
    // Never through a building.
    for (const CityBox& b : CityLayout::buildings()) {
        // Tests the path's corners, not the stretches between them. A corner counts as inside only
        // when it is more than 0.5 within the walls on both axes.
        for (Vector3 c : path.corners) {
            EXPECT_FALSE(std::fabs(c.x - b.center.x) < b.size.x / 2 - 0.5f &&
                         std::fabs(c.z - b.center.z) < b.size.z / 2 - 0.5f);
        }
    }
}

}  // namespace
}  // namespace content
