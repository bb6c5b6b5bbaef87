/*
 * Drives the player's police car inside a built gameplay scene by calling its brake, collision and
 * trigger handlers directly, then reads back what changed on the car, the traffic and the mission.
 * The fixture takes the car from the scene, builds traffic cars for it to hit and delivers the
 * hits. Delayed effects are checked by running simulated time just past the moment they are due,
 * so the order of the runs matters.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "packages/carphysics/car_builder.h"
#include "packages/minimap/minimap_route.h"
#include "packages/traffic/traffic_car.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::HealthManager;
using game::PlayerStats;
namespace {

class PoliceCarStats : public InGameplay {
  protected:
    void SetUp() override {
        InGameplay::SetUp();
        car = &scene.stats();
    }
    // A traffic car as the traffic brings them: lights, intact body, wreck.
    GameObject& trafficCar(const char* name, Vector3 at) {
        World& w = game.world();
        w.beginBuild();
        GameObject& t = w.createObject(name);
        t.setTag("TrafficCars");
        t.transform().setPosition(at);
        carphysics::CarSetup setup;
        // The wreck has to be built here, because wrecked() reads it as the third child.
        setup.wreck = true;
        setup.drawn = false;
        carphysics::assembleCar(t, setup);
        t.addComponent<traffic::TrafficCar>();
        w.endBuild();
        return t;
    }
    // The speed is set before the handler is called, since the outcome depends on how fast the car
    // moves at that moment. A negative speed means reversing.
    void rammedAt(GameObject& other, float kmh) {
        scene.moveAt(car->gameObject(), kmh);
        Collision c;
        c.gameObject = &other;
        car->onCollisionEnter(c);
    }
    // Both halves of the swap must hold: a car showing body and wreck together does not count as
    // wrecked. The indices follow the build order, with the lights at 0.
    static bool wrecked(GameObject& t) {
        return !t.transform().child(1)->gameObject().activeSelf() &&
               t.transform().child(2)->gameObject().activeSelf();
    }

    PlayerStats* car = nullptr;
};

TEST_F(PoliceCarStats, HealthComesOneSecondAfterTheStart) {
    car->Currenthealth = 40;
    car->Maxhealth = 90;
    game.runFor(1.1);
    EXPECT_FLOAT_EQ(car->Currenthealth, 90);
}

TEST_F(PoliceCarStats, TheBrakeLightsGlowWhileTheBrakeIsHeld) {
    car->OnBrakeDown();
    EXPECT_EQ(car->myBody->material().getColor("_EmissionColor"), Color::white());
    car->OnBrakeUp();
    EXPECT_EQ(car->myBody->material().getColor("_EmissionColor"), Color::black());
}

struct Ram {
    const char* name;
    float kmh;
    bool wrecks;
};

void PrintTo(const Ram& r, std::ostream* os) {
    *os << r.name;
}

class Ramming : public PoliceCarStats, public ::testing::WithParamInterface<Ram> {};

TEST_P(Ramming, ATrafficCarRammedFasterThanSeventyFiveIsWrecked) {
    const Ram& r = GetParam();
    scene.enterCar();
    GameObject& t = trafficCar("Traffic", {20, 0.2f, -60});
    // A ram above the limit flips three things together: the wreck is shown, the rigidbody turns
    // kinematic and the driving component is switched off. Below the limit none of them may
    // change.
    game.step(1);
    rammedAt(t, r.kmh);
    EXPECT_EQ(wrecked(t), r.wrecks);
    EXPECT_EQ(t.getComponent<Rigidbody>()->isKinematic(), r.wrecks);
    EXPECT_EQ(t.getComponent<traffic::TrafficCar>()->enabled(), !r.wrecks);
}

// 70 and 80 lie on either side of the limit, and -80 shows that the size of the speed counts, not
// its direction.
INSTANTIATE_TEST_SUITE_P(Character, Ramming,
                         ::testing::Values(Ram{"AtSeventy", 70, false}, Ram{"AtEighty", 80, true},
                                           Ram{"ReversingAtEighty", -80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoliceCarStats, OnlyTheLastSmashedTrafficCarIsRestoredFiveSecondsLater) {
    scene.enterCar();
    GameObject& first = trafficCar("First", {20, 0.2f, -60});
    GameObject& second = trafficCar("Second", {30, 0.2f, -60});
    game.step(1);
    rammedAt(first, 90);
    game.runFor(2);
    rammedAt(second, 90);
    // Now 5.1 s have passed since the first smash but only 3.1 s since the second, so just the
    // first restore has come due.
    game.runFor(3.1);
    // The first restore (5 s after the first smash) acted on the car smashed last.
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(second.transform().child(1)->gameObject().activeSelf());
    EXPECT_FALSE(second.getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(wrecked(first));
}

TEST_F(PoliceCarStats, AStopZoneHaltsThePlayersCarAndEndsTheMission) {
    gc->PlayingMission = true;
    gc->Route->startRoute();
    scene.enterCar();
    GameObject& zone = game.world().createObject("StopZone");
    zone.setTag("Park");
    auto& volume = zone.addComponent<BoxCollider>();
    volume.setIsTrigger(true);
    car->onTriggerEnter(volume);
    EXPECT_FALSE(zone.activeSelf());
    EXPECT_FLOAT_EQ(car->currentDrag, 10);
    EXPECT_EQ(events.count("stop zone"), 1u);
    EXPECT_FALSE(gc->PlayingMission);
    EXPECT_FALSE(gc->Route->isShowing());
    EXPECT_TRUE(game.logged("Drag"));
    game.runFor(13.1);
    // Held for 13 s, then free to drive on (the ground drag follows).
    EXPECT_FLOAT_EQ(car->currentDrag, 0.01f);
    game.step(2);
    EXPECT_FLOAT_EQ(car->Rigidbody1->drag(), 0.01f);
}

TEST_F(PoliceCarStats, FiveSpikeHitsLeaveTheCarAtZeroAndNoMoreAreTaken) {
    // The start-up refill must happen before the first hit, or it would overwrite the damage.
    game.runFor(1.1);
    scene.enterCar();
    HealthManager& health = scene.health();
    for (int i = 0; i < 6; ++i) {
        health.PlayerCarDamageBySpike();
        game.runFor(2.1);
        // Time goes back to normal speed after the fifth hit, so the sixth round runs whatever
        // running out of health did to the clock.
        if (i == 4) game.engine().time().setTimeScale(1);
    }
    EXPECT_FLOAT_EQ(car->Currenthealth, 0);
}

TEST_F(PoliceCarStats, ASecondHealthManagerRemovesItself) {
    HealthManager* first = HealthManager::Instance();
    GameObject& copy = game.world().createObject("AnotherHealthManager");
    copy.addComponent<HealthManager>();
    game.step(1);
    EXPECT_EQ(HealthManager::Instance(), first);
    // Looked up by name, because the reference to the copy must not be used once its object is
    // destroyed.
    EXPECT_EQ(game.world().find("AnotherHealthManager"), nullptr);
}

}  // namespace
}  // namespace bl::test
