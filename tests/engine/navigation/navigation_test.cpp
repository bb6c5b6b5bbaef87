/*
 * Builds navigation meshes from boxes and from a world's static colliders, then checks paths,
 * point lookups, an agent's walk and the scene a mesh is tied to. The fixture's tests share one
 * mesh, built once for the suite and held by a shared_ptr that they hand to a game's Navigation
 * when an agent or scene is involved. The build tests stand apart from the fixture and make their
 * own sources.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "tests/support/headless_game.h"

namespace bl {
namespace {

// Two 40 m squares of ground 30 m apart; the first has a wall across its middle with a gap at
// one end.
NavMeshSource islands() {
    // Boxes are given by centre and full size, so a centre at y -0.5 with height 1 puts the
    // ground's top at y 0. The squares span x -20..20 and 50..90.
    NavMeshSource src;
    src.addBox({0, -0.5f, 0}, {40, 1, 40});
    src.addBox({70, -0.5f, 0}, {40, 1, 40});
    src.addBox({-4, 1.5f, 0}, {32, 3, 1});  // leaves a gap at x 12..20
    return src;
}

// 32 cells of 0.5 m make a tile 16 m wide, so each 40 m square spreads over several tiles and
// paths have to cross their borders.
NavMeshSettings coarse() {
    NavMeshSettings s;
    s.cellSize = 0.5f;
    s.agentRadius = 0.5f;
    s.tileCells = 32;
    return s;
}

class NavigationTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so the tests must leave the mesh as they found it.
    static void SetUpTestSuite() {
        mesh = std::make_shared<NavMesh>();
        ASSERT_TRUE(mesh->build(islands(), coarse()));
    }
    static void TearDownTestSuite() { mesh.reset(); }
    static std::shared_ptr<NavMesh> mesh;
};

std::shared_ptr<NavMesh> NavigationTest::mesh;

TEST_F(NavigationTest, PathGoesAroundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->calculatePath({0, 0, -10}, {0, 0, 10}, path));
    EXPECT_EQ(path.status, PathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -10, 0.5f);
    EXPECT_NEAR(path.corners.back().z, 10, 0.5f);
    // Through the gap beyond the wall's end at x = 12.
    bool throughGap = false;
    for (Vector3 c : path.corners)
        throughGap = throughGap || (c.x > 12 && std::fabs(c.z) < 2);
    EXPECT_TRUE(throughGap);
    // The bend at x 12 makes two legs of hypot(12, 10) = 15.6 m, 31.2 m together; straight through
    // the wall would be 20 m.
    EXPECT_GT(path.length(), 2 * std::hypot(12.0f, 10.0f) - 1);
    for (Vector3 c : path.corners)
        EXPECT_NEAR(c.y, 0, 0.3f);
}

TEST_F(NavigationTest, StraightPathOnOpenGround) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->calculatePath({60, 0, -10}, {80, 0, 10}, path));
    EXPECT_EQ(path.status, PathStatus::Complete);
    // Just the start and the end: a third corner would be a bend with nothing to go round.
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavigationTest, UnconnectedAreasGiveOnlyAPartialPath) {
    NavMeshPath path;
    // A partial path still returns true, so a caller that must arrive has to read the status as
    // well.
    EXPECT_TRUE(mesh->calculatePath({0, 0, -10}, {70, 0, 0}, path));
    EXPECT_EQ(path.status, PathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 20.5f);  // ends at the first square's edge
}

TEST_F(NavigationTest, NoPathFromOffTheMesh) {
    NavMeshPath path;
    EXPECT_FALSE(mesh->calculatePath({0, 0, 200}, {0, 0, 10}, path));
    EXPECT_EQ(path.status, PathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    Vector3 on;
    EXPECT_FALSE(mesh->samplePosition({0, 0, 200}, 3, &on));
    // The point is 1 m above the ground, within the 3 m search, and the result is put down on the
    // surface.
    EXPECT_TRUE(mesh->samplePosition({5, 1, 5}, 3, &on));
    EXPECT_NEAR(on.y, 0, 0.3f);
}

TEST(NavMeshBuild, EmptySourceBuildsNothing) {
    NavMesh m;
    EXPECT_FALSE(m.build(NavMeshSource{}));
    EXPECT_TRUE(m.empty());
    NavMeshPath path;
    EXPECT_FALSE(m.calculatePath({}, {1, 0, 1}, path));
}

TEST(NavMeshBuild, StaticCollidersOfAWorldAreTheSource) {
    test::HeadlessGame game;
    GameObject& ground = game.world().createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({30, 1, 30});
    GameObject& trigger = game.world().createObject("Zone");
    auto& zone = trigger.addComponent<BoxCollider>();
    zone.setIsTrigger(true);
    zone.setSize({100, 1, 100});
    NavMeshSource src;
    src.addStaticColliders(game.world());
    EXPECT_EQ(src.indices().size(), 36u);  // the ground only
    // Half of the ground's 30 m; the trigger would have pushed the bound to 50 and doubled the 36
    // indices of one box's 12 triangles.
    EXPECT_NEAR(src.boundsMax().x, 15, 1e-4f);
}

TEST_F(NavigationTest, AgentWalksToItsDestinationAndStops) {
    test::HeadlessGame game;
    Navigation::of(game.engine()).setMesh(mesh, game.world().activeScene());
    GameObject& walker = game.world().createObject("Walker");
    walker.transform().setPosition({0, 0, -10});
    auto& agent = walker.addComponent<NavMeshAgent>();
    agent.speed = 5;
    agent.stoppingDistance = 1;
    ASSERT_TRUE(agent.setDestination({0, 0, 10}));
    EXPECT_TRUE(agent.isOnNavMesh());
    const float planned = agent.remainingDistance();
    EXPECT_GT(planned, 30);
    game.runFor(2);
    // Two seconds at 5 m/s cover 10 m; the margin of 2 m leaves room for getting up to speed.
    EXPECT_LT(agent.remainingDistance(), planned - 8);
    EXPECT_NEAR(agent.velocity().magnitude(), 5, 0.1f);
    game.runFor(12);
    // The agent halts at its stopping distance, so 1 m stays on the path instead of 0.
    EXPECT_NEAR(agent.remainingDistance(), 1, 0.1f);
    EXPECT_EQ(agent.velocity().magnitude(), 0);
    EXPECT_LT(Vector3::distance(walker.transform().position(), {0, 0, 10}), 1.2f);
    // A refused destination also clears the path the agent had.
    EXPECT_FALSE(agent.setDestination({70, 0, 300}));
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavigationTest, SceneUnloadDropsItsMesh) {
    test::HeadlessGame game;
    auto& nav = Navigation::of(game.engine());
    nav.setMesh(mesh, 7);
    // Unloading another scene's number must leave the mesh in place.
    nav.sceneUnloading(3);
    EXPECT_NE(nav.mesh(), nullptr);
    nav.sceneUnloading(7);
    EXPECT_EQ(nav.mesh(), nullptr);
}

}  // namespace
}  // namespace bl
