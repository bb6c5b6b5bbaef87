/*
 * Checks what knocks do to the police car's health and how a wreck ends: repair for coins, repair
 * by video, or failure. Most tests set the car's speed and call GotHit directly; the last group
 * goes through the crash hook, with hand-made collisions and then a real drive into a wall. A
 * knock that counts costs 15 points and starts two seconds of protection, so knocks meant to add
 * up need a wait between them. The seventh takes the health from 10 to -5 and leads to the frozen
 * repair panel.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "game/gameplay/police_car_hooks.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::HealthManager;
using game::PlayerStats;
using game::PoliceCarHooks;
using game::SaveData;
namespace {

// The player in the police car, at full health.
class CarDamage : public InGameplay {
  protected:
    void SetUp() override {
        InGameplay::SetUp();
        game.runFor(1.1);  // the car's health is given 1 s after it starts
        scene.enterCar();
        health = &scene.health();
        car = &scene.stats();
    }
    // A knock while the car runs at `kmh`; then the protection runs out.
    void knockAt(float kmh) {
        // GotHit is given no speed and judges the knock by how the car is moving, so the speed
        // must be set just before it.
        scene.moveAt(car->gameObject(), kmh);
        health->GotHit();
    }
    void waitOutProtection() { game.runFor(2.1); }
    bool repairShown() { return health->RepairPanel->activeSelf(); }
    // Wrecks the car: seven knocks from full health, each after the protection ran out.
    void wreck() {
        // The seventh knock wrecks the car and freezes the game, so no wait follows it; the two
        // frames after the loop give the panel time to appear.
        for (int i = 0; i < 7; ++i) {
            knockAt(40);
            if (i < 6) waitOutProtection();
        }
        game.step(2);
    }

    HealthManager* health = nullptr;
    PlayerStats* car = nullptr;
};

struct Knock {
    const char* name;
    float kmh;
    float healthAfter;
};

void PrintTo(const Knock& k, std::ostream* os) {
    *os << k.name;
}

class KnockSpeed : public CarDamage, public ::testing::WithParamInterface<Knock> {};

TEST_P(KnockSpeed, AKnockCostsFifteenPointsFromTwentyFiveKilometresAnHour) {
    const Knock& k = GetParam();
    ASSERT_EQ(car->Currenthealth, 100);
    knockAt(k.kmh);
    EXPECT_FLOAT_EQ(car->Currenthealth, k.healthAfter);
    EXPECT_FLOAT_EQ(health->HealthBarFiller->fillAmount(), k.healthAfter / 100);
}

// The limit is inclusive, so 25 costs the same as 25.01. The speed is signed: reversing at 40 lies
// below the limit and costs nothing.
INSTANTIATE_TEST_SUITE_P(Character, KnockSpeed,
                         ::testing::Values(Knock{"AtTwentyFour", 24, 100},
                                           Knock{"AtTwentyFive", 25.01f, 85},
                                           Knock{"AtExactlyTwentyFive", 25, 85},
                                           Knock{"AtNinety", 90, 85}, Knock{"Reversing", -40, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarDamage, TwoKnocksWithinTwoSecondsCostOnlyTheFirst) {
    knockAt(40);
    game.runFor(1.5);
    knockAt(40);
    EXPECT_FLOAT_EQ(car->Currenthealth, 85);
    // Now 2.1 s after the first knock but only 0.6 s after the second. The drop to 70 shows that
    // an ignored knock does not renew the protection.
    game.runFor(0.6);
    knockAt(40);
    EXPECT_FLOAT_EQ(car->Currenthealth, 70);
}

TEST_F(CarDamage, NoDamageOnFootOrAtZeroHealth) {
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    scene.walkTo("PoliceCar/GetOutPos");  // the car is at hand, but nobody drives it
    knockAt(40);
    EXPECT_FLOAT_EQ(car->Currenthealth, 100);
    scene.enterCar();
    car->Currenthealth = 0;
    knockAt(40);
    EXPECT_FLOAT_EQ(car->Currenthealth, 0);
}

TEST_F(CarDamage, TheSeventhKnockFreezesTheGameBehindTheRepairPanelAHundredthLater) {
    for (int i = 0; i < 6; ++i) {
        knockAt(40);
        waitOutProtection();
    }
    EXPECT_FLOAT_EQ(car->Currenthealth, 10);
    EXPECT_FALSE(repairShown());
    knockAt(40);
    EXPECT_FLOAT_EQ(car->Currenthealth, -5);
    // The controls go at the moment of the knock, while the panel and the freeze come with the
    // next frame, which is longer than a hundredth of a second.
    EXPECT_FLOAT_EQ(gc->MobileController->alpha, 0);
    EXPECT_FALSE(gc->MobileController->interactable);
    EXPECT_FALSE(repairShown());
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    game.step(1);
    EXPECT_TRUE(repairShown());
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    // Wrecked once: more knocks bring no second offer.
    health->RepairPanel->setActive(false);
    // The freeze is lifted by hand so that the wait and the last knock run in a moving game, as
    // they did before the wreck.
    game.engine().time().setTimeScale(1);
    waitOutProtection();
    knockAt(40);
    game.step(2);
    EXPECT_FALSE(repairShown());
}

TEST_F(CarDamage, OffTheClockTheOfferClockStopsWithTheRepairPanel) {
    wreck();
    EXPECT_EQ(events.only("offer clock"), std::vector<std::string>{"offer clock off"});
}

TEST_F(CarDamage, EnteringAWreckedCarShowsTheRepairPanelAtOnce) {
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    // The health is written directly, so no knock has offered the repair yet and the panel can
    // come only from entering.
    car->Currenthealth = -5;
    scene.enterCar();
    EXPECT_TRUE(repairShown());
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
}

struct CashRepair {
    const char* name;
    int coins;
    bool repaired;
    int coinsAfter;
};

void PrintTo(const CashRepair& c, std::ostream* os) {
    *os << c.name;
}

class RepairByCash : public CarDamage, public ::testing::WithParamInterface<CashRepair> {};

TEST_P(RepairByCash, FiveHundredCoinsRepairTheCarAndFewerDoNothing) {
    const CashRepair& c = GetParam();
    SaveData::Instance().setCoins(c.coins);
    wreck();
    ASSERT_TRUE(repairShown());
    ASSERT_TRUE(game.click("GameDialogues/RepairPanel/Box/RepairOnCashButton"));
    EXPECT_EQ(SaveData::Instance().Coins(), c.coinsAfter);
    EXPECT_EQ(repairShown(), !c.repaired);
    EXPECT_FLOAT_EQ(car->Currenthealth, c.repaired ? 100 : -5);
    EXPECT_FLOAT_EQ(scene.timeScale(), c.repaired ? 1 : 0);
    EXPECT_EQ(gc->MobileController->interactable, c.repaired);
    // Paid for, the repair starts the offer clock again.
    EXPECT_EQ(events.count("offer clock on"), c.repaired ? 1u : 0u);
    EXPECT_EQ(events.count("car repaired for cash"), c.repaired ? 1u : 0u);
    if (!c.repaired) return;
    EXPECT_FLOAT_EQ(health->HealthBarFiller->fillAmount(), 1);
    EXPECT_TRUE(scene.car().canControl);
    EXPECT_FLOAT_EQ(gc->MobileController->alpha, 1);
    // Repaired, the car takes damage again.
    knockAt(40);
    // The knock follows without a wait, so 85 rather than 100 shows that the repair also ends the
    // protection left by the seventh knock.
    EXPECT_FLOAT_EQ(car->Currenthealth, 85);
}

INSTANTIATE_TEST_SUITE_P(Character, RepairByCash,
                         ::testing::Values(CashRepair{"WithFourNinetyNine", 499, false, 499},
                                           CashRepair{"WithFiveHundred", 500, true, 0},
                                           CashRepair{"WithPlenty", 1750, true, 1250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarDamage, WatchingTheAdRepairsAtOnceAndReinflatesTheTyres) {
    wreck();
    // The wreck has just reported "offer clock off"; left in the list, it would fail the check
    // that the video reports nothing about the clock.
    events.clear();
    ASSERT_TRUE(game.click("GameDialogues/RepairPanel/Box/RepairOnAddButton"));
    EXPECT_FALSE(repairShown());
    EXPECT_FLOAT_EQ(car->Currenthealth, 100);
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    EXPECT_EQ(events.count("car repaired by video"), 1u);
    // Watching the video leaves the offer clock as it was.
    EXPECT_TRUE(events.only("offer clock").empty());
    EXPECT_TRUE(scene.car().canControl);
    EXPECT_TRUE(health->canReceiveDamage());
    // The car can be wrecked and offered a repair again.
    wreck();
    EXPECT_TRUE(repairShown());
}

TEST_F(CarDamage, GivingUpOpensTheFailedPanelASecondLaterWhileTheGameStaysFrozen) {
    wreck();
    events.clear();
    ASSERT_TRUE(game.click("GameDialogues/RepairPanel/Box/DamageFailButton"));
    // 0.9 s and then 0.2 s more fall on either side of the one-second delay. The delay has to run
    // on unscaled time, because the wreck has set the time scale to 0.
    game.runFor(0.9);
    EXPECT_TRUE(repairShown());
    EXPECT_FALSE(health->failPanel->activeSelf());
    game.runFor(0.2);
    EXPECT_FALSE(repairShown());
    EXPECT_TRUE(health->failPanel->activeSelf());
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_EQ(events.only("offer clock"), std::vector<std::string>{"offer clock off"});
}

// The crash hook, fed collisions as the package reports them.
class CrashHook : public CarDamage {
  protected:
    Collision knock(float relativeSpeed) {
        Collision c;
        c.relativeVelocity = {relativeSpeed, 0, 0};
        return c;
    }
    PoliceCarHooks hooks;
};

TEST_F(CrashHook, OnlyKnocksHarderThanTheToleranceCount) {
    scene.moveAt(car->gameObject(), 40);
    hooks.collided(scene.car(), knock(health->MinmumDamageTolerance));
    EXPECT_FLOAT_EQ(car->Currenthealth, 100);
    // The first collision was turned away without starting the protection, so this one counts at
    // once.
    hooks.collided(scene.car(), knock(health->MinmumDamageTolerance + 0.1f));
    EXPECT_FLOAT_EQ(car->Currenthealth, 85);
}

TEST_F(CrashHook, AnotherCarsCrashNeverDamagesThePlayersCar) {
    // At 40 km/h the player's car is open to damage, so its speed is not what spares it: the hook
    // has to tell the two cars apart.
    scene.moveAt(car->gameObject(), 40);
    carphysics::CarController& other = scene.car("LockedPoliceCar");
    hooks.collided(other, knock(30));
    EXPECT_FLOAT_EQ(car->Currenthealth, 100);
    EXPECT_FLOAT_EQ(scene.stats("LockedPoliceCar").Currenthealth, 100);
}

TEST_F(CrashHook, DrivingIntoAWallDamagesTheCar) {
    // Facing a building across the pavement, a few metres off.
    auto* body = car->gameObject().getComponent<Rigidbody>();
    body->setPosition({8.5f, 0.4f, -95});
    body->setRotation(Quaternion::euler(0, 90, 0));
    scene.moveAt(car->gameObject(), 45);
    // Shorter than the two-second protection, so further contacts with the wall cannot cost a
    // second 15 points.
    game.runFor(1.5);
    EXPECT_TRUE(game.logged("Collision"));
    EXPECT_FLOAT_EQ(car->Currenthealth, 85);
}

}  // namespace
}  // namespace bl::test
