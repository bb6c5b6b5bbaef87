/*
 * Tests the police siren from both sides: what the player's button, missions and leaving the car
 * do to lights and sound, and how traffic reacts. The lights belong to a bar on each car, while
 * the sound and the OnSiren flag are reached through the one shared MySiren::Instace, so the cases
 * check the two separately. The flash pattern is sampled in very fine time steps. The traffic
 * cases build their own scene and place a police car at set distances behind a cruising car.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "game/gameplay/police_tools.h"
#include "game/vehicles/my_siren.h"
#include "packages/traffic/lane_network.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::GameController;
using game::GameplayEvents;
using game::PlayerStats;
using game::VehicleMode;
namespace {

using game::MySiren;
using game::SirenMode;

constexpr const char* kSirenButton = "VehicleHud/RccCanvas/SirenButton";

class Siren : public InGameplay {
  protected:
    // The light bar of the named car; each car has its own, so a case can check that another one
    // stayed dark.
    MySiren& bar(std::string_view car = "PoliceCar") {
        return *scene.stats(car).Siren->getComponent<MySiren>();
    }
    AudioSource& sound() { return *MySiren::Instace->SirenSound; }
    // The button has two child pictures, On and Off, and exactly one should show.
    bool buttonOn() { return scene.object(std::string(kSirenButton) + "/On").activeSelf(); }
    bool buttonOff() { return scene.object(std::string(kSirenButton) + "/Off").activeSelf(); }
};

TEST_F(Siren, TheButtonSwitchesTheLightsAndTheSoundOfTheCarDriven) {
    struct Step {
        const char* name;
        SirenMode lights;
        bool sound, on;
        const char* log;
    };
    scene.enterCar();
    // The rows are presses in sequence on one scene, each starting from the state the last one
    // left, so their order matters.
    const Step steps[] = {
        {"first press: lights and sound on", SirenMode::On, true, true, "Off"},
        {"second press: both off", SirenMode::Off, false, false, "OffNot"},
        {"third press: on again", SirenMode::On, true, true, "Off"},
    };
    std::size_t sent = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(game.click(kSirenButton));
        EXPECT_EQ(bar().sirenMode, s.lights);
        EXPECT_EQ(sound().isPlaying(), s.sound);
        EXPECT_EQ(buttonOn(), s.on);
        EXPECT_EQ(buttonOff(), !s.on);
        EXPECT_TRUE(game.logged(s.log));
        // A press adds two journal entries, so the count runs 2, 4, 6.
        sent += 2;
        EXPECT_EQ(scene.journal->countOf("GP_Car_Siren_On_Off_Btn"), sent);
        EXPECT_EQ(bar("PoliceSuv").sirenMode, SirenMode::Off) << "only the car driven";
    }
}

TEST_F(Siren, OnFootTheSirenDoesNothing) {
    MySiren::Instace->SirenChange();
    EXPECT_EQ(bar().sirenMode, SirenMode::Off);
    EXPECT_FALSE(sound().isPlaying());
    // OnSiren tells what the next press will do, not the present state: true while the siren is
    // silent.
    EXPECT_TRUE(MySiren::Instace->OnSiren);
}

TEST_F(Siren, GettingOutSwitchesItAllOff) {
    scene.enterCar();
    ASSERT_TRUE(game.click(kSirenButton));
    // Called directly, which gets the officer out without going through the ad.
    gc->ExitAfterAd();
    EXPECT_EQ(bar().sirenMode, SirenMode::Off);
    EXPECT_FALSE(sound().isPlaying());
    EXPECT_TRUE(MySiren::Instace->OnSiren) << "the next press turns it on";
    EXPECT_TRUE(buttonOff());
}

TEST_F(Siren, AMissionLightsTheBarAndItsEndPutsEverythingOut) {
    struct Case {
        const char* name;
        bool inCar;
        SirenMode lightsAtAccept;
        bool soundAtAccept;
    };
    // The lights need a car being driven, while the sound at acceptance is heard only on foot.
    const Case cases[] = {
        {"driving: lights only", true, SirenMode::On, false},
        {"on foot: the sound only", false, SirenMode::Off, true},
    };
    GameplayEvents& board = GameplayEvents::of(game.engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inCar) scene.enterCar();
        board.missionStarted.invoke({5});
        EXPECT_EQ(bar().sirenMode, c.lightsAtAccept);
        EXPECT_EQ(sound().isPlaying(), c.soundAtAccept);
        EXPECT_TRUE(MySiren::Instace->OnSiren) << "a press would still turn the sound on";
        board.missionCompleted.invoke({5});
        EXPECT_EQ(bar().sirenMode, SirenMode::Off);
        EXPECT_FALSE(sound().isPlaying());
        EXPECT_TRUE(buttonOff());
        EXPECT_FALSE(buttonOn());
        if (c.inCar) {
            // The next row is on foot, so the car is brought to rest and left before it starts.
            scene.car().getComponent<Rigidbody>()->setVelocity({});
            gc->ExitAfterAd();
        }
    }
}

TEST_F(Siren, RedFlashesInEvenSecondsAndBlueInOddOnesOneSlotInThree) {
    scene.enterCar();
    ASSERT_TRUE(game.click(kSirenButton));
    MySiren& b = bar();
    // A 50 ms slot is 30 of these steps; at 60 frames a second it would be just three.
    const double frame = 1.0 / 600;  // fine steps, so a 50-ms slot shows
    auto runTo = [&](double t) {
        // The small slack keeps rounding in the summed time from adding a step past the sample.
        // Time only moves forward, so the samples must be in ascending order.
        while (game.engine().time().time() < t - 1e-9)
            game.step(1, frame);
    };
    struct Sample {
        double at;
        bool red, blue;
    };
    // 20 slots a second; slots 0, 3, 6, ... light the colour of the second.
    // Each sample is read at the end of a slot: lit ones have come up, dark ones gone down.
    const Sample samples[] = {
        {4.045, false, false}, {4.095, true, false},  {4.195, false, false},
        {4.245, true, false},  {5.095, false, false}, {5.145, false, true},
        {5.245, false, false}, {5.295, false, true},  {6.045, true, false},
    };
    // The slot is the time multiplied by 20, rounded down, and is lit if it divides by 3. 4.095 is
    // slot 81, lit, in an even second: red. 5.145 is slot 102, lit, in an odd second: blue. 4.195
    // is slot 83, which leaves 2: dark.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        runTo(s.at);
        // The lights fade between states, so half intensity is taken as the line between lit and
        // dark.
        EXPECT_EQ(b.redLights[0]->intensity > 0.5f, s.red);
        EXPECT_EQ(b.blueLights[0]->intensity > 0.5f, s.blue);
        EXPECT_FLOAT_EQ(b.lightBar->material().getFloat("_SirenRed"), b.redLights[0]->intensity);
    }
    ASSERT_TRUE(game.click(kSirenButton));
    game.runFor(0.2);
    EXPECT_LT(b.redLights[0]->intensity, 0.01f);
    EXPECT_LT(b.blueLights[0]->intensity, 0.01f);
}

// The gameplay scene with its traffic, for the cars that make way.
class SirenInTraffic : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.build();
        gc = GameController::instance.get();
        spawner = gc->Spawner.get();
        ASSERT_NE(spawner, nullptr);
    }
    // The first traffic car, cruising on a long lane; the others parked far away.
    traffic::TrafficCar& cruising() {
        traffic::TrafficCar& car = *spawner->cars()[0];
        const auto& lanes = *car.lanes;
        // Finds the longest segment, to give the car room to reach speed and to pull over on the
        // same lane; the first one wins a tie.
        int best = 0;
        for (int i = 0; i < lanes.size(); ++i) {
            if (lanes.segment(i).length() > lanes.segment(best).length()) best = i;
        }
        lane = best;
        car.placeOnLane(best, 20);
        // Starts at 1 because car 0 is the one under test; the others are disabled and take no
        // part in the case.
        for (std::size_t i = 1; i < spawner->cars().size(); ++i)
            spawner->cars()[i]->setEnabled(false);
        // Four seconds to get up to speed, which the caller then asserts.
        game.runFor(4);
        return car;
    }
    // The player's police car `behind` metres behind `car` in its lane, at its speed.
    void policeBehind(traffic::TrafficCar& car, float behind) {
        // A negative `behind` puts the police car ahead, since the offset runs against the forward
        // direction: -12 is 12 m in front.
        GameObject& police = *gc->players[0];
        const Transform& t = car.transform();
        auto* body = police.getComponent<Rigidbody>();
        body->setPosition(t.position() - t.forward() * behind + Vector3{0, 0.3f, 0});
        body->setRotation(t.rotation());
        // speed() is in km/h and the body takes m/s: 36 km/h becomes 10.
        body->setVelocity(t.forward() * (car.speed() / 3.6f));
        body->setIsKinematic(true);  // it holds its distance while the case is read
        // Makes the police car the driven vehicle without boarding it; together with the mode
        // below this stands in for a player at the wheel.
        carphysics::CarPhysics::of(game.engine())
            .setActivePlayerVehicle(police.getComponent<carphysics::CarController>());
        gc->mode = VehicleMode::Car;
    }
    // Metres to the right of the line of the lane the car is in.
    static float kerbward(traffic::TrafficCar& car) {
        const traffic::LaneSegment& s = car.lanes->segment(car.currentLane());
        const Vector3 d = s.direction();
        const Vector3 from = car.transform().position() - s.start;
        // Taking out the part along the lane leaves the sideways offset, measured against the
        // right-hand vector. For a lane along +z, d is (0, 0, 1) and right is (1, 0, 0), so a car
        // 1.5 m towards +x gives 1.5; left of the line is negative.
        return Vector3::dot(from - d * Vector3::dot(from, d), Vector3{d.z, 0, -d.x});
    }
    HeadlessGame game;
    // Declared after `game`, which it refers to: members are built in order and destroyed in
    // reverse.
    GameplayScene scene{game, nullptr, 6};
    GameController* gc = nullptr;
    traffic::TrafficSpawner* spawner = nullptr;
    int lane = 0;
};

TEST_F(SirenInTraffic, ACarAheadPullsOverWithinTwoSecondsAndRejoinsOnceThePoliceHavePassed) {
    struct Case {
        const char* name;
        float behind;  // metres from the police car to the traffic car
        bool siren;
        bool yields;
    };
    // The rows at 39 and 55 m bracket the distance at which drivers react; the last one repeats
    // the first with the siren off, so closeness alone must not move the car.
    const Case cases[] = {
        {"30 m ahead, siren on", 30, true, true},
        {"39 m ahead, siren on", 39, true, true},
        {"55 m ahead: too far", 55, true, false},
        {"30 m ahead, siren off", 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        traffic::TrafficCar& car = cruising();
        ASSERT_GT(car.speed(), 25) << "the traffic car is under way";
        policeBehind(car, c.behind);
        MySiren& bar = *gc->players[0]->getComponent<PlayerStats>()->Siren->getComponent<MySiren>();
        bar.sirenMode = c.siren ? SirenMode::On : SirenMode::Off;
        game.runFor(2);
        EXPECT_EQ(car.pullingOver(), c.yields);
        // Compared as a truth value so that one line serves both outcomes: below 3 km/h if the car
        // yields, at least 3 if it does not.
        EXPECT_EQ(car.speed() < 3, c.yields) << car.speed() << " km/h after 2 s";
        EXPECT_EQ(kerbward(car) > 1.2f, c.yields) << "moved over to the kerb: " << kerbward(car);
        if (c.yields) {
            // The police car goes by: the traffic car drives on.
            policeBehind(car, -12);
            // The siren stays on, so the car must rejoin because the police are ahead of it and
            // not because the noise stopped.
            bar.sirenMode = SirenMode::On;
            game.runFor(3);
            EXPECT_FALSE(car.pullingOver());
            EXPECT_GT(car.speed(), 10);
        }
        bar.sirenMode = SirenMode::Off;
        // All rows share one scene, so the siren and the kinematic flag are put back before the
        // next one.
        gc->players[0]->getComponent<Rigidbody>()->setIsKinematic(false);
    }
}

}  // namespace
}  // namespace bl::test
