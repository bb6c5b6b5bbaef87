/*
 * Drives the police car's tools through their HUD buttons, or by direct calls, and checks charges,
 * labels, locks, spawned objects and coins as game time passes. The fixture closes off timed
 * offers and ads, and most tests then enter a vehicle before pressing anything. Time limits are
 * checked from both sides: one run stops just short of the limit, and a short further run crosses
 * it. Run times therefore add up within a test, so changing one moves the later checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "game/gameplay/police_tools.h"
#include "game/objectives/helicopter_follow.h"
#include "game/objectives/karvo_spike_strip.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;
namespace {

using game::PoliceTools;

// Ends in a slash so that a control's name can be appended directly to form its scene path.
constexpr const char* kCar = "VehicleHud/RccCanvas/";

class PoliceToolsTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // An offer panel opening partway would hold the game and upset the timed checks, so the
        // timers are switched off before a test starts.
        offers->SpinTimerIsRuning = false;
        ads->NextAdTimmer = false;
        tools = PoliceTools::instance.get();
        ASSERT_NE(tools, nullptr);
    }
    void drive() {
        scene.enterCar();
        pastTheAd();
        game.runFor(0.5);
    }
    bool usable(const std::string& path) {
        return scene.object(path).getComponent<bl::Button>()->interactable;
    }
    // Dropped copies lie at the root of the scene.
    std::size_t copies(const char* name) {
        // Each comparison adds 0 or 1. Counting roots alone leaves out the marker of the same name
        // that hangs under PoliceCar, so a ramp still on the car is not taken for a dropped one.
        std::size_t n = 0;
        for (GameObject* o : game.world().roots())
            n += o->name() == name;
        return n;
    }
    std::size_t strips() { return game.world().findObjectsOfType<game::Karvo_SpikeStrip>().size(); }
    int saved(const char* key) { return scene.store().getInt(key); }
    PoliceTools* tools = nullptr;
};

TEST_F(PoliceToolsTest, TheCarJumpSpendsAChargeOrGivesFourForAnAdAndLocksForTwoSeconds) {
    struct Case {
        const char* name;
        int charges, after;
        bool jumps, ad;
        const char* label;
    };
    // The label shows the charges left, or AD at zero. The order matters, as the log count below
    // grows with the case index.
    const Case cases[] = {
        {"none left: four for an ad, no jump", 0, 4, false, true, "4"},
        {"the last one jumps", 1, 0, true, false, "AD"},
    };
    drive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.store().setInt("JumpCar", c.charges);
        auto* body = scene.car().body();
        ASSERT_TRUE(game.click(std::string(kCar) + "CarJumpButton"));
        EXPECT_EQ(saved("JumpCar"), c.after);
        EXPECT_EQ(body->velocity().y > 5, c.jumps) << body->velocity().y;
        EXPECT_EQ(asked(ADType::AdmobInterstitial2), c.ad);
        EXPECT_EQ(game.label(std::string(kCar) + "CarJumpButton/JUMPValue"), c.label);
        // One press logs two entries and the log is not cleared between cases, so the first
        // expects 2 and the second 4. The index comes from the element's address, which needs the
        // loop variable to stay a reference.
        EXPECT_EQ(logged("GP_Car_Jump_Btn"), 2u * static_cast<std::size_t>(&c - cases + 1));
        // Two seconds of game time: the ad's frozen spell does not count.
        runGameTime(1.9);
        EXPECT_FALSE(usable(std::string(kCar) + "CarJumpButton")) << "locked for 2 s";
        runGameTime(0.15);
        EXPECT_TRUE(usable(std::string(kCar) + "CarJumpButton"));
        game.runFor(3);  // landed again
    }
}

TEST_F(PoliceToolsTest, TheRampDropsInFrontOfTheCarForFifteenSeconds) {
    drive();
    scene.store().setInt("RampCar", 1);
    // Read before the press, as the place where the dropped ramp must appear, to within a
    // centimetre.
    const Vector3 at = scene.object("PoliceCar/PoliceCarRamp").transform().position();
    ASSERT_TRUE(game.click(std::string(kCar) + "CarRampButton"));
    EXPECT_EQ(saved("RampCar"), 0);
    EXPECT_EQ(game.label(std::string(kCar) + "CarRampButton/rampText"), "AD");
    ASSERT_EQ(copies("PoliceCarRamp"), 1u);
    GameObject* ramp = nullptr;
    for (GameObject* o : game.world().roots()) {
        if (o->name() == "PoliceCarRamp") ramp = o;
    }
    ASSERT_NE(ramp, nullptr);
    EXPECT_LT(Vector3::distance(ramp->transform().position(), at), 0.01f);
    EXPECT_FALSE(usable(std::string(kCar) + "CarRampButton"));
    EXPECT_FALSE(usable(std::string(kCar) + "MobileController/NitroButton")) << "nitro beside it";
    EXPECT_EQ(logged("Police_Car_Ramp_Insit", "cloud"), 1u);
    EXPECT_EQ(logged("Police_Car_Ramp_Insit"), 1u) << "the cloud service only";
    // The lock is four seconds: 3.9 s is still locked, 4.05 s is free. A further 10.8 s makes
    // 14.85 s, and the last 0.2 s passes the ramp's fifteen.
    game.runFor(3.9);
    EXPECT_FALSE(usable(std::string(kCar) + "CarRampButton"));
    game.runFor(0.15);
    EXPECT_TRUE(usable(std::string(kCar) + "CarRampButton"));
    EXPECT_TRUE(usable(std::string(kCar) + "MobileController/NitroButton"));
    game.runFor(10.8);
    EXPECT_EQ(copies("PoliceCarRamp"), 1u) << "still there at 14.9 s";
    game.runFor(0.2);
    EXPECT_EQ(copies("PoliceCarRamp"), 0u);

    // With none left the press gives four for an ad and drops nothing.
    ASSERT_TRUE(game.click(std::string(kCar) + "CarRampButton"));
    EXPECT_EQ(saved("RampCar"), 4);
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_EQ(copies("PoliceCarRamp"), 0u);
}

TEST_F(PoliceToolsTest, ACarWithoutTheRampMarkerSpendsTheChargeAndOnlySaysSo) {
    drive();
    scene.store().setInt("RampCar", 3);
    // Removed at once, so the direct call below already finds no marker. The charge still goes
    // from 3 to 2.
    game.world().destroyImmediate(scene.object("PoliceCar/PoliceCarRamp"));
    tools->RamInstantiate();
    EXPECT_EQ(saved("RampCar"), 2);
    EXPECT_TRUE(game.logged("Child object not found!"));
    EXPECT_EQ(copies("PoliceCarRamp"), 0u);
}

TEST_F(PoliceToolsTest, TheSpikeStripLiesDownAfterASecondAndItsDialRefills) {
    drive();
    const std::string button = std::string(kCar) + "SpikeStripButton";
    ASSERT_TRUE(game.click(button));
    EXPECT_TRUE(tools->IsPressingSpike);
    // Without a service name the count covers both services, hence two for one press.
    EXPECT_EQ(logged("GP_Spike_Strip_Instantiate_Btn"), 2u);
    game.runFor(0.9);
    EXPECT_EQ(strips(), 0u) << "not before 1 s";
    // The button stays usable during the first second; it locks once the strip is down.
    EXPECT_TRUE(usable(button));
    game.runFor(0.15);
    EXPECT_EQ(strips(), 1u);
    EXPECT_NEAR(gc->SpikeStrip->fillAmount(), 0.05f, 0.01f);
    EXPECT_FALSE(usable(button));
    // This reaches 2.85 s after the press and the next run 3.0 s, so the pressing flag clears
    // between them, long before the strip goes at about 16 s (1 s delay plus 15 s lying).
    game.runFor(1.8);
    EXPECT_TRUE(tools->IsPressingSpike);
    game.runFor(0.15);
    EXPECT_FALSE(tools->IsPressingSpike);
    game.runFor(12.9);
    EXPECT_EQ(strips(), 1u);
    game.runFor(0.2);
    EXPECT_EQ(strips(), 0u) << "gone 15 s after it lay down";
    // The dial fills on with game time; the button comes back when it is full.
    for (int guard = 0; guard < 20000 && gc->SpikeStrip->fillAmount() < 1; ++guard)
        game.step(1);
    game.step(1);
    EXPECT_TRUE(usable(button));
}

TEST_F(PoliceToolsTest, OnTheMotorbikeTheStripResetsBothDials) {
    scene.enterBike();
    pastTheAd();
    // Both dials start full, so a reading near 0.05 proves that the strip reset them.
    gc->SpikeStrip->setFillAmount(1);
    gc->BikeSpikeStripike->setFillAmount(1);
    ASSERT_TRUE(game.click("VehicleHud/BikeCanvas/BikeSpikeStripButton"));
    game.runFor(1.05);
    EXPECT_NEAR(gc->SpikeStrip->fillAmount(), 0.05f, 0.01f);
    EXPECT_NEAR(gc->BikeSpikeStripike->fillAmount(), 0.05f, 0.01f);
    EXPECT_EQ(strips(), 1u);
    game.runFor(9.9);
    EXPECT_EQ(strips(), 1u);
    game.runFor(0.2);
    EXPECT_EQ(strips(), 0u) << "10 s from the motorbike";
}

TEST_F(PoliceToolsTest, TheHandlingSwitch) {
    struct Case {
        int control;
        int preset;
        int saved;
        const char* caption;
    };
    // Control 1 selects preset 1 and saves 1; the other values tried, even -1, give preset 3 and
    // save 0. The last case leaves GRIP set, so the first click below must switch to preset 1.
    const Case cases[] = {
        {1, 1, 1, "DRIFT"}, {0, 3, 0, "GRIP"}, {2, 3, 0, "GRIP"}, {-1, 3, 0, "GRIP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        tools->SetBehaviorType(c.control);
        EXPECT_EQ(scene.package().behavior(), c.preset);
        EXPECT_EQ(saved("DriftSet"), c.saved);
        EXPECT_EQ(game.label(std::string(kCar) + "HandlingButton/Label"), c.caption);
    }
    drive();
    ASSERT_TRUE(game.click(std::string(kCar) + "HandlingButton"));
    EXPECT_EQ(scene.package().behavior(), 1);
    ASSERT_TRUE(game.click(std::string(kCar) + "HandlingButton"));
    EXPECT_EQ(scene.package().behavior(), 3);
}

TEST_F(PoliceToolsTest, AirTimePaysTwoCoinsAWholeSecondAboveOne) {
    struct Case {
        const char* name;
        double seconds;
        int paid;
        const char* shown;
    };
    // Fractions are dropped before paying: 3.7 s counts as 3 whole seconds, at 2 coins each,
    // making 6. Exactly 1.0 s is not above one, so it pays nothing.
    const Case cases[] = {
        {"exactly a second pays nothing", 1.0, 0, "1"},
        {"1.25 s pays 2", 1.25, 2, "1.25"},
        {"3.7 s pays 6", 3.7, 6, "3.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = coins();
        tools->StartAirTimeCalculation();
        const double end = now() + c.seconds;
        // The small tolerance keeps rounding in the summed frame times from adding an extra frame,
        // which would change the time shown.
        while (now() < end - 1e-6) {
            game.step(1);
            tools->UpdateAirTime();
        }
        EXPECT_EQ(game.label(std::string(kCar) + "AirTime/AirTimeTxt"), c.shown);
        EXPECT_TRUE(tools->AirTimeTxtOBj->activeSelf());
        tools->StopAirTimeCalculation();
        EXPECT_EQ(coins() - before, c.paid);
        EXPECT_FALSE(tools->AirTimeTxtOBj->activeSelf());
        // A second landing without a new take-off pays nothing more.
        tools->StopAirTimeCalculation();
        EXPECT_EQ(coins() - before, c.paid);
    }
}

TEST_F(PoliceToolsTest, TheEscortHelicopterFollowsTheCarDriven) {
    GameObject& heli = *tools->Helicopter;
    // Called while still on foot, so the helicopter must stay hidden.
    tools->HelicopterAfterAdd();
    EXPECT_FALSE(heli.activeSelf()) << "only with a car";
    drive();
    ASSERT_TRUE(game.click(std::string(kCar) + "EscortButton"));
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_TRUE(heli.activeSelf());
    auto* follow = heli.getComponent<game::HelicopterFollow>();
    EXPECT_EQ(follow->target.get(), scene.stats().HelicopterTransform.get());
    EXPECT_FLOAT_EQ(follow->moveSpeed, 9);
    EXPECT_FLOAT_EQ(follow->followDistance, -5);
    EXPECT_FLOAT_EQ(follow->lateralAmplitude, 2.5f);
    EXPECT_FLOAT_EQ(follow->lateralSpeed, 0.8f);
    // The helicopter is already out while the ad is up; the ad must be over before the second
    // press, which sends the helicopter away.
    pastTheAd();
    ASSERT_TRUE(game.click(std::string(kCar) + "EscortButton"));
    EXPECT_FALSE(heli.activeSelf());
}

}  // namespace
}  // namespace bl::test
