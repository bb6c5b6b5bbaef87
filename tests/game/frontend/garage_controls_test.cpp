/*
 * Exercises the garage's swipe, paint and camera controls, first in small worlds built by hand and
 * then in the PlayerSelection scene. Input is fed frame by frame: a test sets pointer, buttons,
 * keys or mouse delta and then steps the game so that the components see it. The orbit camera
 * glides to its target before it can be measured, so its tests call settle() first. The scene
 * tests check the field of view and the panel layout on several screen shapes, and that turning
 * and painting affect the vehicle on show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/buttons.h"
#include "game/frontend/camera_rotate.h"
#include "game/frontend/keep_width_in_view.h"
#include "game/frontend/movement.h"
#include "game/frontend/my_camera.h"
#include "game/frontend/player_selection.h"
#include "game/frontend/vehicle_rotator.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {
namespace {

using game::CamRotation;
using game::MyCamera;
using game::VehicleRotator;

// Wrapped to half a turn either side of 0, so that a turn of -240 degrees reads as 120.
float yawOf(const GameObject& o) {
    return mathf::wrapAngle(o.transform().eulerAngles().y);
}

// Holds the primary button and moves the pointer `dx` pixels a frame for `frames` frames.
void drag(FrontEndGame& game, float dx, int frames, float dy = 0) {
    Input& in = game.engine().input();
    // The middle of a 1280 x 720 screen.
    Vector2 at{640, 360};
    in.setMousePosition(at);
    in.setMouseButton(0, true);
    // The press gets a frame of its own, so the first movement is measured from a known starting
    // point.
    game.step();
    for (int i = 0; i < frames; ++i) {
        at += Vector2{dx, dy};
        in.setMousePosition(at);
        // The same movement is also fed as an axis delta, at a tenth of the pixels, so a component
        // sees the drag whichever of the two it reads.
        in.addMouseDelta(Vector2{dx, dy} * 0.1f);
        game.step();
    }
    in.setMouseButton(0, false);
    // Lets the components see the release, so that a later drag starts as a new one.
    game.step();
}

// A swipe's turn: the pixels moved each frame, and where the vehicle is headed once it settles.
struct SwipeCase {
    const char* name;
    // One pixel a frame, in either direction, counts as a shake and must turn nothing; two pixels
    // a frame already turn the vehicle.
    float pixelsPerFrame;
    int frames;
    float headingAfter;  // degrees, the vehicle starting at 0
};

class Swipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipe, TurnsTheVehicleByTheDragAndEasesThere) {
    const SwipeCase& c = GetParam();
    FrontEndGame game;
    GameObject& car = game.world().createObject("Car");
    auto& r = car.addComponent<VehicleRotator>();
    r.rotationSpeed = 6;
    game.step();
    drag(game, c.pixelsPerFrame, c.frames);
    // The heading aimed for is complete as soon as the drag ends, while the vehicle is still
    // easing towards it. It is wrapped before comparing: 40 pixels a frame for 60 frames is 60 x
    // -4 = -240 degrees, the same heading as 120.
    EXPECT_NEAR(mathf::wrapAngle(r.targetRotation), c.headingAfter, 0.01f);
    game.runFor(1);
    EXPECT_NEAR(yawOf(car), c.headingAfter, 0.05f) << "settled on the swiped heading";
    EXPECT_NEAR(car.transform().eulerAngles().x, 0, 1e-3) << "no pitch";
    EXPECT_NEAR(car.transform().eulerAngles().z, 0, 1e-3) << "no roll";
}

// rotationSpeed 6, a frame of 1/60 s: each frame's movement of m pixels turns by -m/10 degrees.
INSTANTIATE_TEST_SUITE_P(Garage, Swipe,
                         ::testing::Values(SwipeCase{"OnePixelIsAShake", 1, 30, 0},
                                           SwipeCase{"TwoPixelsTurn", 2, 30, -6},
                                           SwipeCase{"RightTurnsLeft", 20, 30, -60},
                                           SwipeCase{"LeftTurnsRight", -20, 30, 60},
                                           SwipeCase{"BackOfOnePixelIsAShake", -1, 30, 0},
                                           SwipeCase{"PastHalfARoundGoesTheShortWay", 40, 60, 120}),
                         [](const auto& info) { return info.param.name; });

TEST(Swipe, EasesWithoutOvershootingAndTakesTheShortWayRound) {
    FrontEndGame game;
    GameObject& car = game.world().createObject("Car");
    car.transform().setEulerAngles({0, 170, 0});
    auto& r = car.addComponent<VehicleRotator>();
    game.step();
    EXPECT_NEAR(r.targetRotation, 170, 1e-3) << "starts where the vehicle stands";
    r.targetRotation = -170;  // 20 degrees on, across the back
    float last = 170;
    bool overshot = false, wentLong = false;
    std::vector<float> left;  // degrees still to go after each frame
    for (int i = 0; i < 60; ++i) {
        game.step();
        float y = car.transform().eulerAngles().y;
        // Keeps the yaw continuous across the back, where the reported angle may change sign: -175
        // becomes 185. Without this the crossing would look like a jump backwards.
        y = y < 0 ? y + 360 : y;  // 170 .. 190 on this side
        overshot |= y > 190.001f;
        // Each frame has to go on from the one before, so a single step back is enough to show the
        // long way round.
        wentLong |= y < last - 1e-3f;
        last = y;
        left.push_back(190 - y);
    }
    EXPECT_FALSE(overshot);
    EXPECT_FALSE(wentLong) << "turned back through 0 instead of on through 180";
    EXPECT_NEAR(last, 190, 0.01f);
    // Critically damped over 0.1 s: a share (1 + 2t/T) e^(-2t/T) of the turn is left after t.
    EXPECT_GT(left[0], 18.5f) << "eases off the mark, does not jump";
    // Six frames are 0.1 s, so 2t/T is 2 and the share left is 3e^-2, about 0.41, or 8.1 of the 20
    // degrees. After twelve frames it is 5e^-4, about 0.09, or 1.8 degrees.
    EXPECT_NEAR(left[5] / 20, 3 * std::exp(-2.0f), 0.03f) << "after 0.1 s";
    EXPECT_NEAR(left[11] / 20, 5 * std::exp(-4.0f), 0.02f) << "after 0.2 s";
    EXPECT_LT(left[29], 0.05f) << "there within half a second";
}

TEST(SmallControls, AMovementMovesAtItsVelocityAndAPaintButtonPaintsItsList) {
    FrontEndGame game;
    GameObject& cloud = game.world().createObject("Cloud");
    cloud.transform().setPosition({1, 2, 3});
    cloud.addComponent<game::Movement>().movementVector = {3, 0, -1.5f};
    std::vector<GameObject*> bodies;
    for (const char* n : {"Door", "Bonnet", "Roof"}) {
        GameObject& o = game.world().createObject(n);
        o.addComponent<MeshRenderer>().material().setColor(Color::white());
        bodies.push_back(&o);
    }
    GameObject& swatch = game.world().createObject("Swatch");
    swatch.addComponent<Button>();
    auto& paint = swatch.addComponent<game::Buttons>();
    paint.Mat = makeMaterial("Red", Color{0.8f, 0.1f, 0.1f, 1});
    // The roof is left out of the list, so it shows whether the paint reaches anything that was
    // not named.
    paint.PaintObject = {bodies[0], bodies[1]};
    game.runFor(2);
    // Two seconds at {3, 0, -1.5} add {6, 0, -3} to the start at {1, 2, 3}.
    EXPECT_NEAR((cloud.transform().position() - Vector3{7, 2, 0}).magnitude(), 0, 1e-3);
    for (GameObject* o : bodies)
        EXPECT_NE(o->getComponent<MeshRenderer>()->sharedMaterial(), paint.Mat) << "not yet";
    ASSERT_TRUE(game.engine().ui().click(swatch));
    // Checked without stepping a frame, so the click itself has to paint.
    EXPECT_EQ(bodies[0]->getComponent<MeshRenderer>()->sharedMaterial(), paint.Mat);
    EXPECT_EQ(bodies[1]->getComponent<MeshRenderer>()->sharedMaterial(), paint.Mat);
    EXPECT_NE(bodies[2]->getComponent<MeshRenderer>()->sharedMaterial(), paint.Mat)
        << "only its list";
}

TEST(OrbitAngles, AreBroughtIntoOneTurnThenClamped) {
    struct Row {
        float angle, min, max, out;
    } rows[] = {{-370, -3, 25, -3}, {-361, -360, 360, -1}, {380, -400, 400, 20},
                {10, -3, 25, 10},   {30, -3, 25, 25},      {-90, -80, 80, -80}};
    // The turn is taken off before the limits apply. -370 becomes -10 and is then held at -3,
    // while 380 becomes 20 although its limits of -400 and 400 would have let it stand. Both
    // cameras have a ClampAngle of their own, and the two must agree.
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(CamRotation::ClampAngle(r.angle, r.min, r.max), r.out) << r.angle;
        EXPECT_FLOAT_EQ(game::CameraRotate::ClampAngle(r.angle, r.min, r.max), r.out);
    }
}

// The orbit camera round a vehicle tagged "Player" on layer 8, seen by a camera of its own.
class Orbit : public ::testing::Test {
  protected:
    FrontEndGame game;
    GameObject* car = nullptr;
    GameObject* other = nullptr;
    MyCamera* cam = nullptr;

    void SetUp() override {
        game.engine().ui().setScreenSize({1280, 720});
        car = &box("Car", {0, 0.5f, 0}, "Player", 8);
        other = &box("Van", {30, 0.5f, 0}, "Player", 8);
        GameObject& eye = game.world().createObject("ShowCamera");
        eye.addComponent<Camera>();
        eye.transform().setPosition({0, 3, -8});
        cam = &eye.addComponent<MyCamera>();
        cam->Rotation.targetObject = car;
        cam->Rotation.useCurrentLoc = false;
        cam->Rotation.RoationMinMax = {0, 10};
        game.step();
    }
    GameObject& box(const char* name, Vector3 at, const char* tag, int layer) {
        GameObject& o = game.world().createObject(name);
        o.transform().setPosition(at);
        o.setTag(tag);
        o.setLayer(layer);
        // Taps find their object by casting a ray, so a box without a collider could not be hit.
        o.addComponent<BoxCollider>().setSize({2, 1.5f, 4.5f});
        return o;
    }
    // Despite the field's name, its x holds the current yaw and its y the current pitch.
    float yaw() const { return cam->Rotation.RoationMinMax.x; }
    float pitch() const { return cam->Rotation.RoationMinMax.y; }
    // Lets the glide to the orbit finish.
    void settle() {
        // Arrange stays set while the camera glides. The limit of 600 frames, ten seconds at 60
        // frames a second, keeps a glide that does not arrive from hanging the test.
        for (int i = 0; i < 600 && cam->Rotation.Arrange; ++i)
            game.step();
        ASSERT_FALSE(cam->Rotation.Arrange) << "the glide never arrived";
    }
};

TEST_F(Orbit, GlidesInThenADragStopsTheIdleOrbitAtOnceAndItEasesBackAfterTheWait) {
    settle();
    float d = (cam->transform().position() - car->transform().position()).magnitude();
    EXPECT_GT(d, 6.5f);
    EXPECT_LT(d, 12.5f);
    // Idle from the start: after its wait the orbit creeps, then speeds up.
    game.runFor(1.5);
    float a = yaw();
    game.runFor(1);
    float b = yaw();
    game.runFor(1);
    float c = yaw();
    // The three readings are a second apart, so b - a and c - b are the turns of two successive
    // seconds, and the second must be the larger.
    EXPECT_GT(b - a, 0.0f) << "the idle orbit runs";
    EXPECT_GT(c - b, b - a) << "and grows from nothing";
    // A drag holds the orbit to the finger: no idle turn on top.
    drag(game, 0, 30);
    // The drag had no movement at all, so holding the button down is enough to stop the idle
    // orbit.
    float held = yaw();
    // The idle orbit's share of its full speed, from 0 to 1; the press must put it back to 0
    // rather than pause it where it was.
    EXPECT_EQ(cam->Rotation.idleSmooth, 0);
    game.runFor(0.9);
    EXPECT_NEAR(yaw(), held, 1e-4) << "nothing before the idle wait is over";
    // Brings the time since the release to about 2.1 s, past the wait but still early in the
    // speeding up.
    game.runFor(1.2);
    float early = yaw() - held;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, c - b) << "it resumes gradually, not at the speed it had";
}

TEST_F(Orbit, PitchStaysWithinItsLimitsWhateverTheDrag) {
    settle();
    for (float dy : {-80.0f, 80.0f}) {
        // Forty frames of 80 pixels go well beyond either limit, so the pitch must end exactly on
        // it and not just somewhere inside the range.
        drag(game, 5, 40, dy);
        EXPECT_GE(pitch(), -3.0f);
        EXPECT_LE(pitch(), 25.0f);
        // Dragging down the screen lifts the camera over the vehicle.
        EXPECT_FLOAT_EQ(pitch(), dy > 0 ? 25.0f : -3.0f);
    }
}

// Taps on what the camera sees: which become the target, and whether the camera glides.
struct TapCase {
    const char* name;
    const char* tag;
    int layer;
    // The tap goes to the present target itself, and the row's tag and layer are then not used.
    bool onCurrent;
    bool retargets;
};

class OrbitTap : public Orbit, public ::testing::WithParamInterface<TapCase> {};

TEST_P(OrbitTap, RetargetsOnlyAQualifyingNewObject) {
    const TapCase& c = GetParam();
    settle();
    GameObject* tapped = car;
    if (!c.onCurrent) {
        // The prop stands exactly where the car stood, so the camera's view towards the orbit's
        // centre now meets the prop.
        tapped = &box("Prop", {0, 0.5f, 0}, c.tag, c.layer);
        car->transform().setPosition({0, 0.5f, 40});  // out of the way behind
    }
    // Straight ahead of the camera is whatever sits at the orbit's centre now.
    cam->Rotation.Enable = false;
    Camera& eye = *cam->gameObject().getComponent<Camera>();
    // With the orbit switched off, this aim is not overwritten by the next frame, and the tap at
    // the screen's middle goes straight to the object.
    eye.transform().lookAt(tapped->transform().position());
    game.step();
    Input& in = game.engine().input();
    in.setMousePosition({640, 360});
    in.setMouseButton(0, true);
    // A tap is a press seen in one frame and a release seen in the next, with the pointer at rest
    // between them.
    game.step();
    in.setMouseButton(0, false);
    game.step();
    // The hit is recorded for every row, including the objects that do not qualify as a target.
    EXPECT_EQ(cam->RaysCaster.hitted.get(), tapped) << "the tap hit it";
    // When the car itself is tapped, tapped and target are equal without any change, so onCurrent
    // has to be ruled out before this counts as retargeting.
    EXPECT_EQ(cam->Rotation.targetObject.get() == tapped && !c.onCurrent, c.retargets);
    EXPECT_EQ(cam->Rotation.targetObject.get() == car, !c.retargets);
    EXPECT_TRUE(cam->Rotation.Arrange) << "a disabled orbit waits to glide";
}

// This camera asks for both the "Player" tag and layer 8. The last two rows each miss one of them,
// and both leave the car as the target.
INSTANTIATE_TEST_SUITE_P(
    Garage, OrbitTap,
    ::testing::Values(TapCase{"PlayerOnLayer8", "Player", 8, false, true},
                      TapCase{"TheCurrentTarget", "Player", 8, true, false},
                      TapCase{"PlayerOnAnotherLayer", "Player", 0, false, false},
                      TapCase{"OtherTagOnLayer8", "Untagged", 8, false, false}),
    [](const auto& info) { return info.param.name; });

TEST(OrbitRays, QualifyByTagOrLayerOrBoth) {
    struct Row {
        int layer;
        const char* tag;
        const char* objectTag;
        int objectLayer;
        bool ok;
    } rows[] = {{0, "Player", "Player", 3, true},  {0, "Player", "Car", 0, false},
                {0, "", "Player", 0, false},       {8, "", "Car", 8, true},
                {8, "", "Car", 7, false},          {8, "Player", "Player", 8, true},
                {8, "Player", "Player", 7, false}, {8, "Player", "Car", 8, false}};
    // Layer 0 and an empty tag each mean that nothing is asked of that property. If neither is set
    // nothing qualifies, and if both are set both must match: "Player" on layer 7 fails against
    // "Player" and 8.
    for (const Row& r : rows) {
        game::Rays rays;
        rays.layer = r.layer;
        rays.Tag = r.tag;
        EXPECT_EQ(rays.qualifies(r.objectTag, r.objectLayer), r.ok)
            << r.layer << " '" << r.tag << "' vs '" << r.objectTag << "' " << r.objectLayer;
    }
}

TEST_F(Orbit, TheIdleOrbitReachesItsFullSpeedOfTenDegreesASecond) {
    settle();
    // Long enough for the gradual start to be over, so the next second is measured at a steady
    // speed.
    game.runFor(30);
    float a = yaw();
    game.runFor(1);
    EXPECT_NEAR(yaw() - a, 10, 0.05f);
    EXPECT_FLOAT_EQ(cam->Rotation.idleSmooth, 1);
}

// A statue and the simple orbit camera 5 m in front of it, looking at it.
struct SimpleOrbitScene {
    FrontEndGame game;
    GameObject& target = game.world().createObject("Statue");
    // Members are initialised in the order of their declaration, so game and target must stay
    // above orbit, whose initialiser uses both.
    game::CameraRotate& orbit = [this]() -> game::CameraRotate& {
        GameObject& eye = game.world().createObject("Camera");
        eye.transform().setPosition({0, 0, -5});
        auto& o = eye.addComponent<game::CameraRotate>();
        o.targetObject = &target;
        return o;
    }();
};

TEST(SimpleOrbit, ZoomsByAMiddleDragOnlyWithLeftAltAndLeftControlHeld) {
    struct Row {
        bool middle, alt, control;
        bool zooms;
    } rows[] = {{true, true, true, true},
                {true, true, false, false},
                {true, false, true, false},
                {false, true, true, false}};
    for (const Row& r : rows) {
        // A new scene for each row, so that neither a zoom nor a held key carries over into the
        // next.
        SimpleOrbitScene scene;
        FrontEndGame& game = scene.game;
        game::CameraRotate& orbit = scene.orbit;
        orbit.xSpeed = orbit.ySpeed = 0;  // zoom only
        game.step();
        Input& in = game.engine().input();
        in.setMouseButton(2, r.middle);
        in.setKey(Key::LeftAlt, r.alt);
        in.setKey(Key::LeftControl, r.control);
        for (int i = 0; i < 10; ++i) {
            // Each of the ten frames leaves nine tenths of the distance, so 5 m shrinks to 5 x
            // 0.9^10, about 1.74 m. In the rows where the button or a key is missing it stays at 5
            // m.
            in.addMouseDelta({0, -1});  // up the screen
            game.step();
        }
        // Each frame adds |d| x 1 x -0.02 x 40 x 0.125 = -10 % of the distance.
        EXPECT_NEAR(orbit.desiredDistance, r.zooms ? 5 * std::pow(0.9f, 10) : 5, 1e-3)
            << r.middle << r.alt << r.control;
    }
}

TEST(SimpleOrbit, TurnsByTheAxesWithinItsPitchAndZoomLimits) {
    SimpleOrbitScene scene;
    FrontEndGame& game = scene.game;
    game::CameraRotate& orbit = scene.orbit;
    GameObject& target = scene.target;
    GameObject& eye = orbit.gameObject();
    game.step();
    Input& in = game.engine().input();
    for (int i = 0; i < 120; ++i) {
        // No button or key is held here: the delta alone turns the camera, and the second argument
        // moves the wanted distance outwards.
        in.addMouseDelta({1, 5}, -2);
        game.step();
    }
    EXPECT_FLOAT_EQ(orbit.yDeg, 80) << "a drag down the screen, held at the upper limit";
    EXPECT_GT(orbit.xDeg, 90 + 100);
    EXPECT_FLOAT_EQ(orbit.desiredDistance, orbit.maxDistance);
    // The wanted distance is already at its limit, but the camera follows it gradually, so it gets
    // two seconds before its real position is measured.
    game.runFor(2);
    float d = (eye.transform().position() - target.transform().position()).magnitude();
    EXPECT_NEAR(d, orbit.maxDistance, 0.05f);
}

// The garage camera's view on screens of each shape: as wide as at 4:3 or wider.
struct ScreenCase {
    const char* name;
    float width, height;
    float fieldOfView;  // vertical, degrees
};

class GarageView : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(GarageView, KeepsTheVehiclesWidthInViewOnANarrowScreen) {
    const ScreenCase& c = GetParam();
    FrontEndGame game;
    game.openScene("PlayerSelection", {c.width, c.height});
    const Camera& camera = *game.object("GarageCamera").getComponent<Camera>();
    // Screens of 4:3 and wider keep 45 degrees; narrower ones open the vertical angle until the
    // width in view is the same as at 4:3.
    EXPECT_NEAR(camera.fieldOfView, c.fieldOfView, 0.05f);
    if (c.height > 0) {
        // Half the width in view at one metre, against 4:3 at 45 degrees.
        float aspect = c.width / c.height;
        // For the upright 720 x 1280 screen this is tan(44.475°) x 0.5625, about 0.552, which
        // equals tan(22.5°) x 4 / 3.
        float half = std::tan(camera.fieldOfView * 0.5f * mathf::deg2Rad) * aspect;
        EXPECT_GE(half, std::tan(22.5f * mathf::deg2Rad) * 4 / 3 - 1e-3f);
    }
    // Upright, the vehicle stands across the screen's middle: the stats panel goes below it
    // (and stays on the screen, clear of the paint row); wide, it stands at the left.
    game.step();
    Rect stats = game.engine().ui().screenRect(
        *game.object("GarageCanvas/StatsPanel").getComponent<RectTransform>());
    Rect paints = game.engine().ui().screenRect(
        *game.object("GarageCanvas/PaintRow").getComponent<RectTransform>());
    // The square screen is not taller than it is wide, so it is held to the wide layout in the
    // other branch.
    if (c.height > c.width) {
        // Screen y grows downwards, so a larger y is lower on the screen.
        EXPECT_GT(stats.y, c.height * 0.62f) << "over the vehicle";
        EXPECT_LE(stats.y + stats.height, paints.y) << "over the paint row";
    } else {
        // The panel's top is above the middle and its bottom below it, so it spans the screen's
        // middle line.
        EXPECT_LT(stats.y, c.height / 2);
        EXPECT_GT(stats.y + stats.height, c.height / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageView,
                         ::testing::Values(ScreenCase{"Wide", 1280, 720, 45},
                                           ScreenCase{"FourByThree", 1024, 768, 45},
                                           ScreenCase{"Upright", 720, 1280, 88.95f},
                                           ScreenCase{"TallPhone", 1080, 2400, 101.65f},
                                           ScreenCase{"Square", 800, 800, 57.82f}),
                         [](const auto& info) { return info.param.name; });

TEST(GarageView, NoScreenYetKeepsTheWideView) {
    game::KeepWidthInView keep;
    EXPECT_FLOAT_EQ(keep.FieldOfViewFor(0), 45);
    // NaN makes every ordered comparison false, so a plain test for "not above zero" has to be
    // written with care to catch it as well as 0.
    EXPECT_FLOAT_EQ(keep.FieldOfViewFor(NAN), 45);
    keep.referenceAspect = 4.0f / 3.0f;
    // Keeping the full 4:3 width at an aspect of 0.1 would take nearly 160 degrees, so the limit
    // decides here.
    EXPECT_FLOAT_EQ(keep.FieldOfViewFor(0.1f), keep.maxFieldOfView) << "held at its widest";
}

// The garage: a drag turns the vehicle on show; a paint button paints only that vehicle.
class GarageControls : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override { game.openScene("PlayerSelection"); }
    const MaterialRef& paintOf(const char* path) {
        return game.object(path).getComponent<MeshRenderer>()->sharedMaterial();
    }
};

TEST_F(GarageControls, ADragTurnsTheBayAndAPaintButtonPaintsTheVehicleOnShow) {
    GameObject& bay = game.object("Garage/Bay0");
    // The turn is measured from the bay's own starting yaw, which need not be 0. The bay turns and
    // carries the vehicle with it.
    float before = yawOf(bay);
    drag(game, 30, 20);
    game.runFor(1);
    // The swipe rule again with a speed of 12: 30 pixels turn 12 x 30 / 60 = 6 degrees a frame, so
    // 20 frames give -120.
    EXPECT_NEAR(mathf::wrapAngle(yawOf(bay) - before), -12 * 30 * 20 / 60.0f, 0.1f);

    // A drag that begins on a button is the button's.
    float turned = yawOf(bay);
    Input& in = game.engine().input();
    GameObject& play = game.object("GarageCanvas/BottomBar/PlayButton");
    Rect r = game.engine().ui().screenRect(*play.getComponent<RectTransform>());
    Vector2 at = r.center();
    in.setMousePosition(at);
    in.setMouseButton(0, true);
    game.step();
    for (int i = 0; i < 20; ++i) {
        at.x -= 30;
        // The pointer ends 600 pixels to the left, far off the button, so it is the place of the
        // press that decides who owns the drag.
        in.setMousePosition(at);
        game.step();
    }
    in.setMouseButton(0, false);
    game.runFor(1);
    EXPECT_NEAR(yawOf(bay), turned, 1e-3);

    // Held by value although paintOf() returns a reference: a reference could follow the renderer
    // to a new material, and the comparison after painting would then prove nothing.
    const MaterialRef suv = paintOf("Garage/Bay2/PoliceSuv");
    ASSERT_TRUE(game.click("GarageCanvas/PaintRow/PaintRed"));
    const MaterialRef red = paintOf("Garage/Bay0/PoliceCar");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name(), "PaintRed");
    EXPECT_EQ(paintOf("Garage/Bay2/PoliceSuv"), suv) << "the others keep theirs";
    // Two presses go from the first vehicle to the third, the one in Bay2.
    ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    game.step();
    ASSERT_TRUE(game.click("GarageCanvas/PaintRow/PaintWhite"));
    EXPECT_EQ(paintOf("Garage/Bay2/PoliceSuv")->name(), "PaintWhite");
    // The second paint must follow the selection: only the vehicle now on show changes, and the
    // one painted earlier still has the same material.
    EXPECT_EQ(paintOf("Garage/Bay0/PoliceCar"), red) << "the first keeps its red";
}

}  // namespace
}  // namespace bl::test
