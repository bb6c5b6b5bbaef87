/*
 * Covers the drawn path helpers: the map line that follows a navigation path, the path drawer with
 * its start and stop keys, and the sign that cycles arrow textures. Point spacing is checked as a
 * pure function first, then the components run on a small navigation mesh whose wall forces a
 * detour. Components are added before their end points are assigned, so the tests step frames or
 * call Draw to make them pick the fields up. Timed behaviour is checked just before and just after
 * each change is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "game/navigation/arrow.h"
#include "game/navigation/map_line.h"
#include "game/navigation/navmesh_path_draw.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using game::MapLine;
using game::NavmeshPathDraw;

// One row for MapLine::densify, where factor is the number of points put between two neighbouring
// corners, not the number of pieces.
struct Densify {
    const char* name;
    std::vector<Vector3> corners;
    int factor;
    std::vector<Vector3> points;
};

// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const Densify& c, std::ostream* os) {
    *os << c.name;
}

class DensifyCases : public ::testing::TestWithParam<Densify> {};

TEST_P(DensifyCases, PutsEvenlySpacedPointsBetweenCorners) {
    const Densify& c = GetParam();
    const std::vector<Vector3> got = MapLine::densify(c.corners, c.factor);
    // Fatal on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.points.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(Vector3::distance(got[i], c.points[i]), 1e-5f) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(
    MapLine, DensifyCases,
    ::testing::Values(
        Densify{"NoCorners", {}, 5, {}}, Densify{"OneCorner", {{1, 2, 3}}, 5, {{1, 2, 3}}},
        Densify{"FactorZeroKeepsTheCorners", {{0, 0, 0}, {4, 0, 0}}, 0, {{0, 0, 0}, {4, 0, 0}}},
        Densify{"OneBetween",
                {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}},
                1,
                {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 1}, {4, 0, 2}}},
        Densify{"FiveBetween",
                {{0, 0, 0}, {6, 0, 0}},
                5,
                {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}}),
    [](const ::testing::TestParamInfo<Densify>& i) { return std::string(i.param.name); });

// Four corners make three segments. Each gives its first corner and five points between, 6 in all,
// and the last corner closes the line: 6 * 3 + 1 = 19.
TEST(MapLine, FiveBetweenGivesSixPerSegmentAndOne) {
    const std::vector<Vector3> corners{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}};
    EXPECT_EQ(MapLine::densify(corners, 5).size(), 6u * 3 + 1);
}

// Ground 60 m square with a wall across the middle that leaves a gap at one end, and a point
// far off the mesh that no path reaches.
class PathLines : public ::testing::Test {
  protected:
    HeadlessGame game;
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    GameObject* nowhere = nullptr;

    // The wall is 50 m long and centred at x = -5, so it runs from -30 to 20 and leaves x 20 to 30
    // open. From and To face each other across it at x = -10, so a path has to swing east and
    // back. Nowhere lies at 300, far outside the 60 m square.
    void SetUp() override {
        NavMeshSource src;
        src.addBox({0, -0.5f, 0}, {60, 1, 60});
        src.addBox({-5, 2, 0}, {50, 4, 1});  // the wall, open at x > 20
        auto mesh = std::make_shared<NavMesh>();
        NavMeshSettings s;
        s.tileCells = 32;
        ASSERT_TRUE(mesh->build(src, s));
        Navigation::of(game.engine()).setMesh(mesh, game.world().activeScene());
        GameObject& ground = game.world().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({60, 1, 60});
        from = &point("From", {-10, 0, -20});
        to = &point("To", {-10, 0, 20});
        nowhere = &point("Nowhere", {300, 0, 300});
    }
    GameObject& point(const char* name, Vector3 at) {
        GameObject& o = game.world().createObject(name);
        o.transform().setPosition(at);
        return o;
    }
};

TEST_F(PathLines, TheMapLineGoesRoundTheWallAndKeepsItsLineWhenTheEndCannotBeReached) {
    GameObject& o = game.world().createObject("MapLine");
    o.transform().setPosition({3, 7, 3});
    auto& line = o.addComponent<LineRenderer>();
    auto& map = o.addComponent<MapLine>();
    map.startPoint = from;
    map.endPoint = to;
    // Only the height of this field shows in the result: the object goes from y = 7 to 1.5 while
    // its x stays 3.
    map.position = {0, 1.5f, 0};
    game.step(2);
    // A straight path would have two corners, so three or more prove a detour. The line then holds
    // five points between each pair, which gives 6 * (corners - 1) + 1.
    ASSERT_GE(map.navMeshPath.corners.size(), 3u) << "round the end of the wall";
    EXPECT_EQ(line.positions.size(), 6 * (map.navMeshPath.corners.size() - 1) + 1);
    EXPECT_LT(Vector3::distance(line.positions.front(), map.navMeshPath.corners.front()), 1e-4f);
    float east = -100;
    for (Vector3 c : map.navMeshPath.corners)
        east = std::max(east, c.x);
    // The wall ends at x = 20, so the limit of 19 leaves a metre of slack and still lies far from
    // the start's x = -10.
    EXPECT_GT(east, 19) << "through the gap at the wall's east end";
    EXPECT_EQ(o.transform().position().y, 1.5f) << "held at its height";
    EXPECT_EQ(o.transform().position().x, 3);
    const float offset = map.textureOffset;
    EXPECT_GT(offset, 0);
    EXPECT_FLOAT_EQ(line.material->getTextureOffset("_MainTex").x, offset) << "it scrolls";

    const std::vector<Vector3> before = line.positions;
    map.endPoint = nowhere;
    game.step(3);
    EXPECT_EQ(line.positions, before) << "the old line stays";
    // 6n - 5 is the same count as 6 * (n - 1) + 1, so the stored path still matches the old line:
    // a failed search replaces neither.
    EXPECT_EQ(map.navMeshPath.corners.size() * 6 - 5, before.size());
}

TEST_F(PathLines, ASecondMapLineRemovesItself) {
    GameObject& first = game.world().createObject("First");
    first.addComponent<MapLine>();
    GameObject& second = game.world().createObject("Second");
    second.addComponent<MapLine>();
    // The second component's object is gone after this step, while Instance still names the first.
    game.step();
    EXPECT_EQ(MapLine::Instance.get(), first.getComponent<MapLine>());
    EXPECT_EQ(game.tryObject("Second"), nullptr);
    game.world().destroy(first);
    game.step();
    // Instance must read as empty once its owner is destroyed, or a later MapLine would take
    // itself for a duplicate.
    EXPECT_FALSE(MapLine::Instance) << "the scene can have a new one";
}

TEST_F(PathLines, ThePathDrawerRedrawsEveryTenthOfASecondUntilStoppedByTheKeys) {
    GameObject& o = game.world().createObject("Drawer");
    auto& line = o.addComponent<LineRenderer>();
    // With no material on the line, the drawer has to supply one.
    line.material = nullptr;
    auto& draw = o.addComponent<NavmeshPathDraw>();
    draw.startPoint = from;
    draw.destination = to;
    draw.Draw();  // the fields came after it woke
    ASSERT_TRUE(line.material) << "a path material of its own";
    EXPECT_EQ(line.material->name(), "material/path_mat");
    ASSERT_GE(line.positions.size(), 3u);
    EXPECT_NEAR(line.positions.front().y, 0, 0.3f) << "both ends on the ground's height";
    auto& keys = o.addComponent<game::DrawAndStopInputs>();
    keys.draw = &draw;

    // The destination moves; the line follows at the next tenth of a second, not before.
    to->transform().setPosition({25, 0, 20});
    const Vector3 end = line.positions.back();
    game.step(5);  // 0.083 s
    EXPECT_EQ(line.positions.back(), end);
    // Seven frames make 0.117 s, past the tenth of a second. The line's end then moves from x =
    // -10 to about 25, so 20 separates old from new.
    game.step(2);
    EXPECT_GT(line.positions.back().x, 20);

    Input& in = game.engine().input();
    in.setKey(Key::S, true);
    game.step();
    in.setKey(Key::S, false);
    EXPECT_TRUE(draw.stopped);
    EXPECT_TRUE(line.positions.empty());
    // Twelve frames are 0.2 s, time for two redraws had the drawer still been running.
    game.step(12);
    EXPECT_TRUE(line.positions.empty()) << "stopped, it draws nothing more";

    in.setKey(Key::A, true);
    game.step();
    in.setKey(Key::A, false);
    EXPECT_FALSE(draw.stopped);
    EXPECT_FALSE(line.positions.empty());
}

TEST_F(PathLines, WithoutADestinationThePathDrawerDrawsNothing) {
    GameObject& o = game.world().createObject("Drawer");
    auto& line = o.addComponent<LineRenderer>();
    auto& draw = o.addComponent<NavmeshPathDraw>();
    // Stopped first, so the check shows that Draw leaves the stopped state alone when it has no
    // destination.
    draw.Stop();
    draw.Draw();
    EXPECT_TRUE(draw.stopped) << "nothing to draw to";
    EXPECT_TRUE(line.positions.empty());
}

// The first change comes at 0.5 s and the next ones a second apart at speed 1. It goes to index 1,
// not 0, so the order is arrow_1 at 0.5 s, arrow_2 at 1.5 s, arrow_0 at 2.5 s and arrow_1 again at
// 3.5 s.
TEST(Arrow, CyclesItsTexturesFromHalfASecondOn) {
    HeadlessGame game;
    GameObject& sign = game.world().createObject("Sign");
    auto& shared = sign.addComponent<MeshRenderer>();
    MaterialRef before = makeMaterial("Sign", Color::white());
    shared.setSharedMaterial(before);
    auto& arrow = sign.addComponent<game::Arrow>();
    arrow.ArrowTextures = {"arrow_0", "arrow_1", "arrow_2"};
    arrow.TextureChangeSpeed = 1;
    struct Row {
        double at;  // game seconds
        const char* texture;
    };
    // Stepped at 0.02 s so each row falls between two changes.
    const Row rows[] = {{0.46, ""},        {0.54, "arrow_1"}, {1.46, "arrow_1"},
                        {1.54, "arrow_2"}, {2.54, "arrow_0"}, {3.54, "arrow_1"}};
    for (const Row& r : rows) {
        // The loop can pass a row's time by at most one 0.02 s step, so 0.46 stays short of the
        // change at 0.5.
        while (game.engine().time().time() < r.at)
            game.step(1, 0.02);
        ASSERT_TRUE(arrow.mat);
        EXPECT_EQ(arrow.mat->getTexture("_MainTex"), r.texture) << r.at << " s";
        EXPECT_EQ(arrow.mat->getTexture("_EmissionMap"), r.texture) << r.at << " s";
    }
    EXPECT_EQ(before->getTexture("_MainTex"), "") << "the shared material is left alone";
}

}  // namespace
}  // namespace bl::test
