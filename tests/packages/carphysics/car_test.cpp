/*
 * Drives assembled cars through a headless world and judges them by speed, position, wheels and
 * fuel after a stretch of game time. The fixture lays a flat ground and connects the five car
 * inputs to one Pedals component, which a test changes between runs. Cars come from a helper that
 * can also make them the active player vehicle, and only such a car obeys the pedals. Hook objects
 * count or alter what the car package reports. Expectations are mostly bands, since the simulation
 * decides the exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_damage.h"
#include "packages/carphysics/car_hooks.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/car_wheel.h"
#include "packages/carphysics/fuel_tank.h"
#include "packages/carphysics/waypoint_container.h"
#include "tests/support/headless_game.h"

namespace bl::carphysics {
namespace {

using test::HeadlessGame;

// The on-screen pedals of a test: whatever the test sets.
class Pedals : public Component {
  public:
    CarInputs in;
};

// Counts what the hooks heard.
class RecordingHooks : public CarHooks {
  public:
    int axles = 0, airborneAxles = 0, aero = 0, upsideDown = 0, collisions = 0, sparks = 0;
    void axleUpdated(CarController&, const CarAxle& axle) override {
        ++axles;
        // Airborne axles are a subset of axles: only an axle with both wheels off the ground
        // counts here.
        if (axle.bothWheelsInAir()) ++airborneAxles;
    }
    void aerodynamicsStepped(CarAerodynamics&, bool) override { ++aero; }
    // The bool adds 0 or 1, so checks that find the car upright leave the count alone.
    void upsideDownChecked(CarController&, bool flipped) override { upsideDown += flipped; }
    void collided(CarController&, const Collision&) override { ++collisions; }
    bool sparking(CarController&, const Collision&) override {
        ++sparks;
        return true;
    }
};

class CarTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    Pedals* pedals = nullptr;

    void SetUp() override {
        GameObject& ground = game.world().createObject("Ground");
        // The box is 1 high and centred at -0.5, which puts its top exactly at y = 0. Heights in
        // the tests can be read as heights above the ground.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({2000, 1, 2000});
        pedals = &game.world().createObject("Pedals").addComponent<Pedals>();
        auto& package = CarPhysics::of(game.engine());
        // A local copy of the pointer lets the lambdas capture it by value without holding on to
        // the fixture. They read the component on each call, so a changed pedal needs no new
        // registration.
        Pedals* p = pedals;
        package.setInputSource(CarInput::Throttle, *p, [p] { return p->in.throttle; });
        package.setInputSource(CarInput::Brake, *p, [p] { return p->in.brake; });
        package.setInputSource(CarInput::Handbrake, *p, [p] { return p->in.handbrake; });
        package.setInputSource(CarInput::Nitro, *p, [p] { return p->in.nitro; });
        package.setInputSource(CarInput::Steer, *p, [p] { return p->in.steer; });
    }

    // Builds a drivable car at the given place. With player set it is registered, given control
    // and started; otherwise none of the three is done here, and the test has to do what it needs,
    // as the AI test does when it starts the engine itself.
    CarController& car(Vector3 at = {}, bool player = true) {
        GameObject& o = game.world().createObject("PoliceCar");
        o.transform().setPosition(at);
        assembleDrivableCar(o);
        auto& c = *o.getComponent<CarController>();
        if (player) {
            CarPhysics::of(game.engine()).registerPlayerVehicle(c);
            c.canControl = true;
            c.startEngine();
        }
        return c;
    }
    // Advances game time, not real time, so long stretches do not make a test wait that long.
    void seconds(double s) { game.runFor(s); }
};

TEST_F(CarTest, SettlesOnItsWheels) {
    // Starting 0.3 above the ground makes the suspension work before the car comes to rest.
    CarController& c = car({0, 0.3f, 0});
    seconds(2);
    for (CarWheel* w : c.wheels())
        EXPECT_TRUE(w->isGrounded());
    EXPECT_EQ(c.wheels().size(), 4u);
    EXPECT_NEAR(c.speed(), 0, 0.5f);
    const float y = c.transform().position().y;
    EXPECT_GT(y, -0.2f);
    EXPECT_LT(y, 0.1f);
    EXPECT_FALSE(c.aerodynamics()->inAir);
}

TEST_F(CarTest, ParkedCarStaysPutAndFrozenCarDrivesOnAfterwards) {
    CarController& c = car({}, false);
    seconds(12);  // long enough to have fallen asleep, were it allowed to
    const Vector3 parked = c.transform().position();
    EXPECT_FALSE(c.body()->isSleeping());
    EXPECT_LT(Vector3::distance(parked, c.transform().position()), 0.01f);
    c.body()->setIsKinematic(true);
    seconds(2);
    // Exact equality is intended: forces do not move a kinematic body, so not even a small drift
    // is allowed in these two seconds.
    EXPECT_EQ(c.transform().position(), parked);
    c.body()->setIsKinematic(false);
    // The car was made without a player, so it stood through the first part unregistered; from
    // here on it takes the pedals.
    CarPhysics::of(game.engine()).registerPlayerVehicle(c);
    c.canControl = true;
    c.startEngine();
    pedals->in.throttle = 1;
    seconds(2);
    EXPECT_GT(c.speed(), 20);
    EXPECT_LT(std::fabs(c.transform().position().y - parked.y), 0.1f);  // no leap on waking
}

TEST_F(CarTest, AcceleratesIntoASpeedBandAndBrakesToAStop) {
    CarController& c = car();
    seconds(1);
    pedals->in.throttle = 1;
    seconds(6);
    EXPECT_GT(c.speed(), 90);
    EXPECT_LT(c.speed(), 150);
    EXPECT_GT(c.currentGear(), 2);
    EXPECT_GT(c.engineRPM(), 2000);
    // Straight and upright at speed.
    EXPECT_LT(std::fabs(c.transform().position().x), 1.0f);
    EXPECT_GT((c.transform().rotation() * Vector3::up()).y, 0.99f);
    pedals->in.throttle = 0;
    pedals->in.brake = 1;
    const float before = c.speed();
    seconds(1);
    EXPECT_LT(c.speed(), before - 20);  // about 9 m/s^2
    int frames = 0;
    // The frame limit ends the loop for a car that never stops, and the check after it then fails
    // instead of the test hanging.
    while (c.speed() > 1 && frames < 300) {
        game.step();
        ++frames;
    }
    EXPECT_LT(frames, 300);
    // The pedal is released as soon as the car has nearly stopped, because holding the brake at a
    // standstill makes it reverse.
    pedals->in.brake = 0;
    seconds(1);
    EXPECT_NEAR(c.speed(), 0, 1);
}

TEST_F(CarTest, BrakePedalAtAStandstillReverses) {
    CarController& c = car();
    seconds(1);
    pedals->in.brake = 1;
    seconds(4);
    EXPECT_LT(c.speed(), -15);
    // The reverse limit is allowed to be overshot by 3, as the speed is simulated and not clamped
    // to the figure.
    EXPECT_GE(c.speed(), -c.maxReverseSpeed - 3);
    EXPECT_EQ(c.currentGear(), -1);
    EXPECT_LT(c.transform().position().z, -5);
}

TEST_F(CarTest, EngineOffDoesNotDrive) {
    CarController& c = car();
    // The helper has already started the engine, so it is switched off again before the throttle
    // goes down.
    CarPhysics::setEngine(c, false);
    pedals->in.throttle = 1;
    seconds(3);
    EXPECT_NEAR(c.speed(), 0, 0.5f);
    CarPhysics::startEngine(c);
    // The throttle is still held from before, so starting the engine alone must be enough to set
    // the car moving.
    seconds(2);
    EXPECT_GT(c.speed(), 20);
}

TEST_F(CarTest, OnlyTheControlledPlayerCarTakesThePedals) {
    CarController& mine = car();
    CarController& other = car({10, 0, 0}, false);
    // Both cars share the same pedals, so only registration and control can make them behave
    // differently.
    pedals->in.throttle = 1;
    seconds(2);
    EXPECT_GT(mine.speed(), 20);
    EXPECT_NEAR(other.speed(), 0, 0.5f);
    mine.canControl = false;
    CarPhysics::of(game.engine()).deregisterPlayerVehicle();
    EXPECT_EQ(CarPhysics::of(game.engine()).activePlayerVehicle(), nullptr);
    const float speed = mine.speed();
    // The throttle stays fully down during these two seconds; the car must lose speed all the
    // same.
    seconds(2);
    EXPECT_LT(mine.speed(), speed - 15);  // the handbrake holds it
}

TEST_F(CarTest, FuelBurnsByTheFormulaAndStopsTheEngineWhenEmpty) {
    CarController& c = car();
    FuelTank& tank = *c.fuelTank();
    seconds(1);
    // The sums below assume 800 rpm, so the test stops here if the engine has not settled at its
    // idle speed.
    ASSERT_FLOAT_EQ(c.engineRPM(), c.idleRPM);
    // Idling at 800 rpm with consumption 20: 800 x 20 x 0.05 / 1000 = 0.8 per second.
    const float dt = static_cast<float>(HeadlessGame::kFrameTime);
    float expected = tank.capacity;
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) {
        game.step();
        // The expected level is lowered frame by frame in float, like the tank's own, so rounding
        // builds up in the same way and the close comparison holds over all frames.
        expected -= 800.0f * 20 * 0.05f * dt / 1000.0f;
        ASSERT_FLOAT_EQ(tank.capacity, expected) << "frame " << i;
    }
    // Checks the total independently of the loop: 60 at the start, 0.8 burned in the first second,
    // then 0.8 per second over the 120 frames.
    EXPECT_NEAR(tank.capacity, 60 - 0.8f * kFrames * dt - 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(tank.initialCapacity(), 60);
    EXPECT_NEAR(tank.fillFraction(), tank.capacity / 60, 1e-6f);
    // Less than one frame's use: 0.8 per second is about 0.013 a frame at 60 frames a second. The
    // level must stop at 0 rather than go negative, and the engine must stop with it.
    tank.capacity = 0.005f;
    game.step(1);
    EXPECT_EQ(tank.capacity, 0);
    EXPECT_FALSE(c.engineRunning);
    game.step(10);
    EXPECT_EQ(tank.capacity, 0);
    tank.capacity = 100;  // a refill above the first fill reads full
    // 100 / 60 would be about 1.67; the fraction is capped at 1 because it is measured against the
    // first fill.
    EXPECT_EQ(tank.fillFraction(), 1);
}

TEST_F(CarTest, NitroDrainsWhileHeldAndRefillsOtherwise) {
    CarController& c = car();
    pedals->in.throttle = 1;
    seconds(2);
    const float plain = c.speed();
    pedals->in.nitro = 1;
    seconds(2);
    // The store starts full at 1, so two seconds of use leave 1 minus twice the drain rate. The
    // tolerance of 0.02 covers a frame or so of delay.
    EXPECT_NEAR(c.nitro(), 1 - 2 * c.nitroDrainRate, 0.02f);
    EXPECT_TRUE(c.nitroActive());
    pedals->in.nitro = 0;
    seconds(1);
    EXPECT_NEAR(c.nitro(), 1 - 2 * c.nitroDrainRate + c.nitroRefillRate, 0.02f);
    EXPECT_GT(c.speed(), plain);
    pedals->in.nitro = 1;
    seconds(6);
    // Six seconds outlast what is left. The level ends at exactly 0 and the boost goes off
    // although the pedal is still held.
    EXPECT_EQ(c.nitro(), 0);
    EXPECT_FALSE(c.nitroActive());
}

TEST_F(CarTest, TransportPlacesTheCarAtOnce) {
    CarController& c = car();
    pedals->in.throttle = 1;
    seconds(2);
    const Quaternion facing = Quaternion::euler(0, 90, 0);
    CarPhysics::transport(c, {50, 1, 50}, facing);
    // Checked without a step in between: the new place must show at once, not after the next
    // physics update.
    EXPECT_EQ(c.transform().position(), (Vector3{50, 1, 50}));
    EXPECT_GT(c.body()->velocity().magnitude(), 5);  // speed kept
    // The last argument also removes the car's velocity; without it, as in the first call, the car
    // keeps its speed.
    CarPhysics::transport(c, {100, 0.2f, 100}, facing, true);
    EXPECT_EQ(c.transform().position(), (Vector3{100, 0.2f, 100}));
    EXPECT_EQ(c.body()->velocity().magnitude(), 0);
    pedals->in.throttle = 0;
    seconds(0.5);
    EXPECT_NEAR(c.transform().position().z, 100, 0.3f);
}

TEST_F(CarTest, DeflatedWheelDropsItsCorner) {
    CarController& c = car();
    seconds(1.5);
    CarWheel& fl = *c.wheels()[0];
    const float before = fl.position().y;
    fl.deflate();
    EXPECT_TRUE(fl.deflated());
    seconds(1.5);
    EXPECT_LT(fl.position().y, before - 0.05f);
    // Only the deflated corner may drop. The next wheel stays within 0.03 of the old height, less
    // than the 0.05 the flat one must lose.
    EXPECT_NEAR(c.wheels()[1]->position().y, before, 0.03f);
    fl.inflate();
    seconds(1.5);
    EXPECT_NEAR(fl.position().y, before, 0.02f);
}

TEST_F(CarTest, AiDriverHoldsItsMaximumSpeedAndReachesTheLastWaypoint) {
    CarController& c = car({}, false);
    GameObject& route = game.world().createObject("Route");
    auto& points = route.addComponent<WaypointContainer>();
    for (float z : {60.0f, 200.0f, 340.0f}) {
        // The points are handed over as children of the route object, and the order of creation is
        // the order of driving.
        GameObject& p = game.world().createObject("Point", &route.transform());
        p.transform().setPosition({0, 0, z});
    }
    auto& ai = c.gameObject().addComponent<CarAIDriver>();
    ai.waypointsContainer = &points;
    ai.maximumSpeed = 70;
    // Without looping the driver ends at the last point instead of heading for the first again.
    ai.loop = false;
    c.startEngine();
    seconds(8);
    EXPECT_NEAR(c.speed(), 70, 4);
    // The point at z = 60 has been passed, so the driver is making for the one at 200, which has
    // index 1.
    EXPECT_EQ(ai.currentWaypointIndex, 1);
    seconds(12);
    EXPECT_TRUE(ai.finished());
    EXPECT_EQ(ai.laps(), 1);
    EXPECT_NEAR(c.transform().position().z, 340, 40);
    EXPECT_LT(std::fabs(c.transform().position().x), 3);
    seconds(5);
    // A finished driver must also bring the car to a halt, not let it roll on.
    EXPECT_NEAR(c.speed(), 0, 1);
}

struct PresetCase {
    const char* name;
    int preset;
    float minSlip, maxSlip;  // degrees
};

class Handling : public CarTest, public ::testing::WithParamInterface<PresetCase> {};

// The same hard turn at speed with a tug of the handbrake: the grip preset stays on its line,
// the drift preset slides.
TEST_P(Handling, PresetsSlideDifferently) {
    CarPhysics::of(game.engine()).setBehavior(GetParam().preset);
    CarController& c = car();
    pedals->in.throttle = 1;
    // The time limit keeps a car that never reaches 80 from looping forever.
    while (c.speed() < 80 && game.engine().time().time() < 20)
        game.step();
    pedals->in.steer = 1;
    pedals->in.handbrake = 1;
    seconds(0.3);
    pedals->in.handbrake = 0;
    float slip = 0;
    for (int i = 0; i < 90; ++i) {
        game.step();
        const Vector3 v = c.body()->velocity();
        const Vector3 f = c.transform().forward();
        // At a crawl the direction of travel says little and the division below would come close
        // to 0 / 0, so such frames are skipped.
        if (std::hypot(v.x, v.z) < 3) continue;
        // The cosine of the angle between travel and heading, seen from above. Moving straight
        // ahead gives 1 and a slip of 0 degrees; sliding fully sideways gives 0 and 90 degrees.
        const float cosine =
            (v.x * f.x + v.z * f.z) / (std::hypot(v.x, v.z) * std::hypot(f.x, f.z));
        // Rounding can push the cosine just past 1, where acos gives NaN, so it is clamped first.
        // The largest slip of the 90 frames is kept.
        slip = std::max(slip, std::acos(std::clamp(cosine, -1.0f, 1.0f)) * mathf::rad2Deg);
    }
    EXPECT_GE(slip, GetParam().minSlip);
    EXPECT_LE(slip, GetParam().maxSlip);
    EXPECT_GT((c.transform().rotation() * Vector3::up()).y, 0.8f);  // stays on its wheels
}

INSTANTIATE_TEST_SUITE_P(CarTest, Handling,
                         ::testing::Values(PresetCase{"Grip", 3, 0, 12},
                                           PresetCase{"Drift", 1, 20, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarTest, UnknownPresetsAndControllersAreRefused) {
    auto& package = CarPhysics::of(game.engine());
    package.setBehavior(1);
    package.setBehavior(9);
    // Preset 9 is refused and the earlier choice stays, rather than falling back to some default.
    EXPECT_EQ(package.behavior(), 1);
    package.setMobileController(2);
    package.setMobileController(3);
    EXPECT_EQ(package.mobileController(), MobileController::SteeringWheel);
    EXPECT_TRUE(game.logged("does not exist"));
}

TEST_F(CarTest, TiltSteersInTheTiltMode) {
    CarController& c = car();
    CarPhysics::of(game.engine()).setMobileController(1);
    pedals->in.steer = -1;  // the arrows are ignored in tilt mode
    // The device is tilted to the right while the pedals steer left, so a positive steer proves
    // which source is in use. A tilt of 0.5 is enough for nearly full lock.
    game.engine().input().setAcceleration({0.5f, -0.8f, 0});
    pedals->in.throttle = 1;
    seconds(0.5);
    EXPECT_GT(c.inputs().steer, 0.9f);
}

TEST_F(CarTest, RightsItselfAfterARollAndTellsTheHooks) {
    auto hooks = std::make_shared<RecordingHooks>();
    CarPhysics::of(game.engine()).setHooks(hooks, game.world().activeScene());
    CarController& c = car({0, 1, 0});
    c.transform().setRotation(Quaternion::euler(0, 30, 180));
    // The reset is due after 2 s. At 1.5 s the car must still lie on its roof, and at 3 s it must
    // be upright with its heading of 30 degrees kept.
    c.aerodynamics()->autoResetTime = 2;
    seconds(1.5);
    EXPECT_GT(hooks->upsideDown, 10);
    EXPECT_LT((c.transform().rotation() * Vector3::up()).y, -0.9f);
    seconds(1.5);
    EXPECT_GT((c.transform().rotation() * Vector3::up()).y, 0.95f);
    EXPECT_NEAR(c.transform().eulerAngles().y, 30, 2);
    EXPECT_GT(hooks->aero, 100);
    EXPECT_GT(hooks->axles, 100);
}

TEST_F(CarTest, HooksHearAirTimeAndCrashes) {
    auto hooks = std::make_shared<RecordingHooks>();
    CarPhysics::of(game.engine()).setHooks(hooks, game.world().activeScene());
    CarController& c = car({0, 3, 0});
    // Under ordinary gravity 0.2 s is a fall of only about 0.2 from a height of 3, so the wheels
    // are still clear of the ground.
    seconds(0.2);
    EXPECT_GT(hooks->airborneAxles, 0);
    EXPECT_TRUE(c.aerodynamics()->inAir);
    GameObject& wall = game.world().createObject("Wall");
    // The wall is 1 thick, so its near face is at z = 39.5, straight ahead of a car that starts at
    // z = 0.
    wall.transform().setPosition({0, 1, 40});
    wall.addComponent<BoxCollider>().setSize({10, 2, 1});
    // A fall from 3 takes about 0.8 s, so the car has landed before the throttle goes down.
    seconds(1);
    EXPECT_FALSE(c.aerodynamics()->inAir);
    pedals->in.throttle = 1;
    seconds(6);
    EXPECT_GE(hooks->collisions, 1);
    EXPECT_GE(hooks->sparks, 1);
    EXPECT_GT(c.damage()->deformation(), 0);
    // The hooks go with their scene.
    CarPhysics::of(game.engine()).sceneUnloading(game.world().activeScene());
    EXPECT_EQ(CarPhysics::of(game.engine()).hooks(), nullptr);
}

TEST_F(CarTest, CameraFollowsTheActiveCarFromBehind) {
    CarController& c = car();
    GameObject& rig = game.world().createObject("CarCamera");
    auto& cam = rig.addComponent<CarCamera>();
    // The camera is a child of the rig. The rig is what gets placed and turned, and the camera
    // moves along with it.
    GameObject& eye = game.world().createObject("Camera", &rig.transform());
    cam.camera = &eye.addComponent<Camera>();
    cam.fieldOfView = 70;
    pedals->in.throttle = 1;
    seconds(3);
    EXPECT_EQ(cam.following(), &c);
    const Vector3 car = c.transform().position();
    const Vector3 at = rig.transform().position();
    // The car drives towards positive z, so a smaller z means behind it.
    EXPECT_LT(at.z, car.z - 3);
    EXPECT_GT(at.y, car.y + 1);
    EXPECT_NEAR(cam.camera->fieldOfView, 70, 1e-5f);
    // Looking down at the car.
    EXPECT_LT((rig.transform().rotation() * Vector3::forward()).y, 0);
}

// The game's framing: nitro widens the view; with no car to follow it falls back to the last.
class FramingHooks : public CarHooks {
  public:
    Ref<CarController> last;
    void cameraFraming(CarCamera& cam) override {
        // Halves the gap to 85 on each call and keeps the result in the component: 60, 72.5,
        // 78.75, 81.875. The outcome depends on being called once a frame.
        cam.fieldOfView += (85 - cam.fieldOfView) * 0.5f;
        cam.tpsDistance = 9;
    }
    CarController* cameraFallbackTarget(CarCamera&) override { return last.get(); }
};

TEST_F(CarTest, CameraHooksFrameTheViewAndNameAFallbackCar) {
    CarController& c = car();
    auto hooks = std::make_shared<FramingHooks>();
    // Set before the hooks are installed, so that the fallback has a car to name from the first
    // frame on.
    hooks->last = &c;
    CarPhysics::of(game.engine()).setHooks(hooks, game.world().activeScene());
    GameObject& rig = game.world().createObject("CarCamera");
    auto& cam = rig.addComponent<CarCamera>();
    cam.camera = &game.world().createObject("Camera", &rig.transform()).addComponent<Camera>();
    game.step(3);
    EXPECT_NEAR(cam.fieldOfView, 85 - 25 / 8.0f, 1e-3f);  // halfway each frame from 60
    EXPECT_EQ(cam.camera->fieldOfView, cam.fieldOfView);
    const float behind = c.transform().position().z - rig.transform().position().z;
    EXPECT_NEAR(behind, 9, 0.5f);
    CarPhysics::of(game.engine()).deregisterPlayerVehicle();
    game.step();
    // No player vehicle is registered any more, so the camera can only have got this car from the
    // fallback hook.
    EXPECT_EQ(cam.following(), &c);
}

}  // namespace
}  // namespace bl::carphysics
