#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/depth_of_field.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "game/objectives/lerp_dof.h"
#include "game/objectives/look_at_target.h"
#include "game/objectives/move_to_ground.h"
#include "game/objectives/nl_drag_object.h"
#include "game/objectives/offset.h"
#include "game/objectives/rotate_itself.h"
#include "tests/game/gameplay/missions_fixture.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

// Degrees between where `o` faces on the ground plane and the direction to `at`.
float offAim(const GameObject& o, Vector3 at) {
    Vector3 to = at - o.transform().position();
    to.y = 0;
    Vector3 ahead = o.transform().forward();
    ahead.y = 0;
    const float c = Vector3::dot(to.normalized(), ahead.normalized());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 57.2957795f;
}

GameObject& solid(World& world, const char* name, Vector3 at, Vector3 size, bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return o;
}

// A prop set down by MoveToGround over a slab whose top is at y 0, with a trigger volume (a car
// park's) over part of it and a wall to the east.
struct Landing {
    const char* name;
    Vector3 from;
    Vector3 direction;
    float yaw;  // the prop's turn, which turns the direction with it
    bool active;
    bool moves;
    Vector3 to;  // where it ends (when it moves)
};

void PrintTo(const Landing& c, std::ostream* os) {
    *os << c.name;
}

class SetDown : public ::testing::TestWithParam<Landing> {};

TEST_P(SetDown, LandsOnWhatIsBelowAndNothingElse) {
    const Landing& c = GetParam();
    HeadlessGame game;
    World& world = game.world();
    solid(world, "Quay", {0, -0.5f, 0}, {40, 1, 40});
    solid(world, "CarParkVolume", {-10, 4, 0}, {10, 8, 10}, true);
    solid(world, "Wall", {15, 5, 0}, {1, 10, 40});
    GameObject& prop = solid(world, "Crate", c.from, {1.4f, 1.4f, 1.4f});
    prop.transform().setEulerAngles({0, c.yaw, 0});
    auto& drop = prop.addComponent<game::MoveToGround>();
    drop.Direction = c.direction;
    drop.Ofset = {0, 0.7f, 0};
    prop.setActive(c.active);
    EXPECT_EQ(drop.SetPositionToGroundIfActive(), c.moves);
    const Vector3 at = prop.transform().position();
    const Vector3 want = c.moves ? c.to : c.from;
    EXPECT_NEAR(at.x, want.x, 0.02f);
    EXPECT_NEAR(at.y, want.y, 0.02f);
    EXPECT_NEAR(at.z, want.z, 0.02f);
    EXPECT_EQ(game.logged("Did hit "), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Props, SetDown,
    ::testing::Values(
        Landing{"DroppedOntoTheQuay", {5, 6, 3}, {0, -1, 0}, 0, true, true, {5, 0.7f, 3}},
        Landing{"ThroughATriggerVolume", {-10, 12, 0}, {0, -1, 0}, 0, true, true, {-10, 0.7f, 0}},
        Landing{"AlreadyOnTheGroundStays", {2, 0.7f, 2}, {0, -1, 0}, 0, true, true, {2, 0.7f, 2}},
        Landing{"SidewaysOntoTheWall", {5, 3, 0}, {1, 0, 0}, 0, true, true, {14.5f, 4.7f, 0}},
        Landing{"TurnedItsDirectionTurns", {5, 3, 0}, {0, 0, 1}, 90, true, true, {14.5f, 4.7f, 0}},
        Landing{"NothingBelowOffTheEdge", {30, 6, 30}, {0, -1, 0}, 0, true, false, {}},
        Landing{"InactiveStays", {5, 6, 3}, {0, -1, 0}, 0, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The main texture's offset scrolls with the game clock, on the renderer picked by its index.
struct Scroll {
    const char* name;
    float speed;
    int index;
    double seconds;
    float timeScale;
    float ownV, childV;  // the offsets' second component after the time
    bool warned;
};

void PrintTo(const Scroll& c, std::ostream* os) {
    *os << c.name;
}

class Scrolling : public ::testing::TestWithParam<Scroll> {};

TEST_P(Scrolling, TheOffsetFollowsTheGameClock) {
    const Scroll& c = GetParam();
    HeadlessGame game;
    GameObject& board = game.world().createObject("AdBoard");
    auto& own = board.addComponent<MeshRenderer>();
    GameObject& back = game.world().createObject("Back", &board.transform());
    auto& child = back.addComponent<MeshRenderer>();
    auto& roll = board.addComponent<game::Offset>();
    roll.scrollSpeed = c.speed;
    roll.Material = c.index;
    game.engine().time().setTimeScale(c.timeScale);
    game.runFor(c.seconds);
    const double clock = game.engine().time().time();
    EXPECT_NEAR(own.material().getTextureOffset("_MainTex").y, c.ownV * static_cast<float>(clock),
                1e-3f);
    EXPECT_NEAR(child.material().getTextureOffset("_MainTex").y,
                c.childV * static_cast<float>(clock), 1e-3f);
    EXPECT_EQ(own.material().getTextureOffset("_MainTex").x, 0);
    EXPECT_EQ(game.logged("has no renderer"), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Props, Scrolling,
                         ::testing::Values(Scroll{"ItsOwnRenderer", 0.5f, 0, 3, 1, 0.5f, 0, false},
                                           Scroll{"AChildsRenderer", 0.2f, 1, 2, 1, 0, 0.2f, false},
                                           Scroll{"SlowMotionScrollsSlower", 0.5f, 0, 2, 0.5f, 0.5f,
                                                  0, false},
                                           Scroll{"PausedHolds", 0.5f, 0, 2, 0, 0.5f, 0, false},
                                           Scroll{"NoSuchRenderer", 0.5f, 4, 1, 1, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The focus eases toward lerpTo, then back (ping-pong) or stops.
TEST(Props, TheFocusBreathesBetweenItsTwoLengthsOrStopsAtTheFirst) {
    struct Case {
        bool pingPong;
        float lerpToAfter;
        bool enabledAfter;
    };
    for (const Case c : {Case{true, 50, true}, Case{false, 8, false}}) {
        SCOPED_TRACE(c.pingPong ? "ping-pong" : "once");
        HeadlessGame game;
        GameObject& cam = game.world().createObject("ShotCamera");
        cam.addComponent<Camera>();
        auto& dof = cam.addComponent<DepthOfField>();
        dof.focalLength = 50;
        auto& breathe = cam.addComponent<game::lerpDOF>();
        breathe.PingPong = c.pingPong;
        breathe.damping = 6;  // a quick breath, a tenth of the way each 60th of a second
        EXPECT_EQ(breathe.startFL, 50) << "the length found on waking";
        game.step(1);
        EXPECT_NEAR(dof.focalLength, 50 - 42 * 0.1f, 0.01f);
        // 42 mm to within a quarter: about 49 frames at a tenth a frame.
        int frames = 1;
        while (breathe.lerpTo == 8 && breathe.enabled() && frames < 200) {
            game.step(1);
            ++frames;
        }
        EXPECT_GE(frames, 45);
        EXPECT_LE(frames, 52);
        EXPECT_LE(std::fabs(dof.focalLength - 8), 0.25f);
        EXPECT_EQ(breathe.lerpTo, c.lerpToAfter);
        EXPECT_EQ(breathe.startFL, c.pingPong ? 8 : 50);
        EXPECT_EQ(breathe.enabled(), c.enabledAfter);
        const float held = dof.focalLength;
        game.step(10);
        if (c.pingPong) {
            EXPECT_GT(dof.focalLength, held + 1) << "on its way back";
        } else {
            EXPECT_EQ(dof.focalLength, held);
        }
    }
}

TEST(Props, AHitchInTheFrameRateDoesNotJerkTheFocus) {
    HeadlessGame game;
    GameObject& cam = game.world().createObject("ShotCamera");
    auto& dof = cam.addComponent<DepthOfField>();
    dof.focalLength = 50;
    auto& breathe = cam.addComponent<game::lerpDOF>();
    breathe.damping = 1;
    game.step(30);
    const float before = dof.focalLength;
    game.step(1, 0.5);  // one long frame
    // Unsmoothed it would move half the way left; smoothed about a tenth of that.
    EXPECT_LT(before - dof.focalLength, (before - 8) * 0.15f);
    EXPECT_GT(before - dof.focalLength, 0);
}

// The desktop drag aid on a crate resting on the ground in front of the camera.
class Drag : public ::testing::Test {
  protected:
    void SetUp() override {
        World& world = game.world();
        GameObject& eye = world.createObject("Eye");
        eye.transform().setPosition({0, 1.5f, 0});
        camera = &eye.addComponent<Camera>();
        solid(world, "Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& c = solid(world, "Crate", {0, 0.7f, 10}, {1.4f, 1.4f, 1.4f});
        body = &c.addComponent<Rigidbody>();
        body->setMass(50);
        crate = &c;
        drag = &c.addComponent<game::Nl_DragObject>();
        game.step(30);
    }
    void TearDown() override { game::Nl_DragObject::Cam.reset(); }
    Vector2 pointerAt(Vector3 world) {
        const Vector3 s = camera->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    void press(Vector2 at, bool alt) {
        Input& in = game.engine().input();
        in.setMousePosition(at);
        in.setKey(Key::LeftAlt, alt);
        in.setMouseButton(1, true);
        game.step(1);
    }
    HeadlessGame game;
    Camera* camera = nullptr;
    GameObject* crate = nullptr;
    Rigidbody* body = nullptr;
    game::Nl_DragObject* drag = nullptr;
};

TEST_F(Drag, AltAndTheRightButtonCarryTheCrateAndLetItFallAgain) {
    const Vector3 rest = crate->transform().position();
    // Without Left Alt the button does nothing.
    press(pointerAt(rest), false);
    EXPECT_FALSE(drag->held());
    game.engine().input().setMouseButton(1, false);
    game.step(1);
    // A press in the open sky takes nothing.
    press(pointerAt(rest + Vector3{0, 8, 0}), true);
    EXPECT_FALSE(drag->held());
    game.engine().input().setMouseButton(1, false);
    game.step(1);

    press(pointerAt(rest), true);
    ASSERT_TRUE(drag->held());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints(), kFreezeRotation);
    EXPECT_NEAR(drag->distanceZ, 10 - 0.7f, 0.3f) << "its near face, seen from the camera";
    // Lifted with the pointer, it follows at the distance it was taken at, in the air.
    Input& in = game.engine().input();
    in.setKey(Key::LeftAlt, false);
    in.setMousePosition(pointerAt(rest + Vector3{2, 3, 0}));
    game.step(20);
    const Vector3 carried = crate->transform().position();
    EXPECT_NEAR(carried.x, 2, 0.4f);
    EXPECT_NEAR(carried.y, rest.y + 3, 0.4f);
    // Left Alt with the stick turns it: half a second at full right is 50 degrees.
    in.setKey(Key::LeftAlt, true);
    in.setAxis("Horizontal", 1);
    const float yaw = crate->transform().eulerAngles().y;
    game.runFor(0.5);
    in.setAxis("Horizontal", 0);
    EXPECT_NEAR(crate->transform().eulerAngles().y - yaw, 50, 2);
    // Let go, it falls back to the ground and may tumble again.
    in.setMouseButton(1, false);
    in.setKey(Key::LeftAlt, false);
    game.step(1);
    EXPECT_FALSE(drag->held());
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->constraints(), kConstraintsNone);
    game.runFor(2);
    EXPECT_NEAR(crate->transform().position().y, 0.7f, 0.1f);
}

// The props where the city uses them.
class CityProps : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        offers->SpinTimeRemaining = 1e6f;
    }
};

TEST_F(CityProps, EveryCargoCrateRestsOnTheGroundOrOnTheCrateBelow) {
    const auto crates = scene.object("CargoCrates").transform().children();
    ASSERT_GE(crates.size(), 12u);
    for (const Transform* t : crates) {
        SCOPED_TRACE(t->gameObject().name());
        EXPECT_EQ(t->gameObject().tag(), "Collapsable");
        float below = 1e9f;
        for (const RaycastHit& h : Physics::raycastAll(t->position(), Vector3::down(), 10,
                                                       kAllLayers, QueryTriggers::Ignore)) {
            if (h.collider && &h.collider->gameObject() != &t->gameObject())
                below = std::fmin(below, h.distance);
        }
        EXPECT_NEAR(below, 0.7f, 0.03f);
    }
    // And they stay put: kinematic until a missile knocks them loose.
    const Vector3 first = crates.front()->position();
    game.runFor(1);
    EXPECT_NEAR(crates.front()->position().y, first.y, 1e-4f);
}

TEST_F(CityProps, TheGateCameraWatchesTheOfficer) {
    GameObject& watch = scene.object("CarParkGate/GateCamera");
    for (const Vector3 at : {watch.transform().position() + Vector3{-10, 0, -12},
                             watch.transform().position() + Vector3{14, 0, -3}}) {
        scene.walkTo(Vector3{at.x, 0.2f, at.z});
        EXPECT_LT(offAim(watch, gc->CharPlayer->transform().position()), 1);
    }
}

// A speed camera's head follows the driven car every two seconds and holds still, facing the
// road, while a car is within its reach.
TEST_F(CityProps, ASpeedCamerasHeadTurnsToTheCarEveryTwoSecondsButNotWhileItPasses) {
    scene.enterCar();
    pastTheAd();
    GameObject& head = scene.object("SpeedCameras/SpeedCamera1/Head");
    ASSERT_TRUE(head.activeInHierarchy());
    auto* turner = head.getComponent<game::RotateItself>();
    Rigidbody& car = *scene.package().activePlayerVehicle()->body();
    const Vector3 line = head.transform().parent()->position();
    auto park = [&](Vector3 at) {
        car.setPosition(at + Vector3{0, 0.3f, 0});
        car.setRotation(Quaternion::identity());
        car.setVelocity({0, 0, 0.5f});
        game.step(2);
    };
    // Find the tick: moved away south, the head turns within two seconds.
    park(line + Vector3{0, 0, -60});
    int frames = 0;
    while (offAim(head, car.position()) > 1 && frames < 130) {
        game.step(1);
        ++frames;
    }
    ASSERT_LT(frames, 125) << "a turn every two seconds";
    EXPECT_FALSE(turner->carInside());

    struct Step {
        const char* name;
        Vector3 carAt;   // from the painted line
        double seconds;  // waited after the last turn
        bool facesCar;
    };
    const Step steps[] = {
        {"moved north, just before the next turn", {0, 0, 70}, 1.9, false},
        {"at the turn", {0, 0, 70}, 0.15, true},
        {"inside its reach it holds still", {-3, 0, 8}, 2.05, false},
        {"still inside, still holding", {3, 0, -8}, 2, false},
        {"out again it turns at the next tick", {0, 0, -45}, 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const float before = head.transform().eulerAngles().y;
        park(line + s.carAt);
        game.runFor(s.seconds - 2.0 / 60);
        if (s.facesCar) {
            EXPECT_LT(offAim(head, car.position()), 1);
        } else {
            EXPECT_NEAR(head.transform().eulerAngles().y, before, 0.01f);
        }
    }
}

}  // namespace
}  // namespace bl::test
