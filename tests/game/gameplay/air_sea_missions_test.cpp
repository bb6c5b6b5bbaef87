/*
 * Plays the helicopter and boat missions, numbers 10 to 24, from offer to result: accepting, the
 * five-second hold, destroying the targets, running out of time, restarting and declining. A test
 * opens an offer, accepts it by a click or a direct call, gets past the advertisement and then
 * moves game time to just before and just after each deadline. Most tests first run 11 s so that
 * an interstitial may be shown again. Two further tests check the level table itself, with no game
 * running.
 */
#include "game/gameplay/air_sea_missions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/city/city_layout.h"
#include "content/missions/air_sea_levels.h"
#include "game/objectives/enemy_parent.h"
#include "game/objectives/heli_chase_car.h"
#include "game/vehicles/enemy_ai.h"
#include "packages/minimap/minimap_route.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {
namespace {

// Adds to the missions fixture what these levels need: opening an offer, and finding the vehicle,
// the enemies or the fleeing car of the level being played.
class AirSea : public MissionsTest {
  protected:
    void SetUp() override {
        // Must come first, since the next line already reads gc.
        MissionsTest::SetUp();
        airSea = gc->gameObject().getComponent<game::AirSeaMissions>();
    }
    std::string panel(int m) { return "MissionOffers/Mission" + std::to_string(m); }
    // Offers mission m as the clock would.
    void offer(int m) {
        // The offer is made of two parts, the stored number and the open panel, and both are set
        // for the same mission.
        scene.store().setInt("MissionRandomValue", m);
        offers->Missions[static_cast<std::size_t>(m)]->setActive(true);
        // Opens the neighbouring panel as well, so a test can tell whether all the offers are
        // closed or just the one answered. The remainder keeps the index in range: for mission 24
        // the neighbour is 0.
        offers->Missions[(static_cast<std::size_t>(m) + 1) % 25]->setActive(true);
    }
    // Null when the player is on foot or in a car.
    GameObject* vehicle() {
        return gc->InHelicopter() ? gc->HelicopterModel.get()
               : gc->InBoat()     ? gc->MyActiveBoat.get()
                                  : nullptr;
    }
    // Empty when no level is running. The pointers belong to the level's objects, so fetch them
    // again after a new level starts.
    std::vector<EnemyAI*> enemies() {
        std::vector<EnemyAI*> out;
        if (gc->CurrentLevelClone) {
            for (EnemyAI* e : gc->CurrentLevelClone->getComponentsInChildren<EnemyAI>())
                out.push_back(e);
        }
        return out;
    }
    // Null both without a level and in a level that has no fleeing car, so callers can use it to
    // tell the two kinds of mission apart.
    game::HeliChaseCar* chaseCar() {
        return gc->CurrentLevelClone
                   ? gc->CurrentLevelClone->getComponentInChildren<game::HeliChaseCar>()
                   : nullptr;
    }
    // Found in SetUp and not owned by the fixture.
    game::AirSeaMissions* airSea = nullptr;
};

// Each air and sea mission accepted from the offer, wherever the player is: the vehicle it is
// played in (standing at the level's start), the panels and HUD, the hold and countdown, the
// route to the target, the advertisement and the events.
enum class From { Foot, Car };
struct AcceptCase {
    int m;
    bool boat;
    const char* event;
    const char* hud;
    const char* exitButton;
};
// Missions 10 and 19 are the first and last flown by helicopter, 20 and 24 the first and last by
// boat, and 12 has a fleeing car in place of enemy units.
const AcceptCase kAccepts[] = {
    {10, false, "GP_Accept_Helicopter_Missions", "VehicleHud/HelicopterCanvas",
     "VehicleHud/HelicopterCanvas/ExitHelicopterButton"},
    {12, false, "GP_Accept_Helicopter_Missions", "VehicleHud/HelicopterCanvas",
     "VehicleHud/HelicopterCanvas/ExitHelicopterButton"},
    {19, false, "GP_Accept_Helicopter_Missions", "VehicleHud/HelicopterCanvas",
     "VehicleHud/HelicopterCanvas/ExitHelicopterButton"},
    {20, true, "GP_Accept_Boat_Missions_Btn", "VehicleHud/BoatCanvas",
     "VehicleHud/BoatCanvas/ExitBoatButton"},
    {24, true, "GP_Accept_Boat_Missions_Btn", "VehicleHud/BoatCanvas",
     "VehicleHud/BoatCanvas/ExitBoatButton"},
};

// Five missions, each accepted on foot and from a car, make ten tests.
class AirSeaAccept : public AirSea,
                     public ::testing::WithParamInterface<std::tuple<AcceptCase, From>> {};

TEST_P(AirSeaAccept, PutsThePlayerInTheVehicleAtTheLevelsStartAndHoldsFiveSeconds) {
    const auto [c, from] = GetParam();
    if (from == From::Car) {
        scene.enterCar();
        pastTheAd();
    }
    runGameTime(11);  // past the interstitials' cool-down
    offer(c.m);
    ASSERT_TRUE(game.click(panel(c.m) + "/Phone/AcceptButton"));
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_EQ(logged(c.event, "cloud"), 1u);
    EXPECT_EQ(logged(c.event, "game"), 1u);
    // Taken right at the accept, because the hold is measured from here and part of it passes
    // while the advertisement is dealt with.
    const double start = now();
    EXPECT_EQ(gc->mode, c.boat ? VehicleMode::Boat : VehicleMode::Helicopter);
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_FALSE(scene.active(panel(c.m)));
    EXPECT_FALSE(scene.active(panel((c.m + 1) % 25))) << "every offer panel goes";
    EXPECT_TRUE(scene.active("MissionHud/StartTimer"));
    EXPECT_TRUE(scene.active("TopHud/ObjectiveBox/MissionStatObj"));
    EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), "DESTROY ENEMYS");
    EXPECT_FALSE(scene.active("MissionHud/Arrests"));
    EXPECT_FALSE(scene.active("EscortHelicopter"));
    // The vehicle's own HUD and exit button stay hidden during the hold, although the mode has
    // already changed.
    EXPECT_FALSE(scene.active(c.hud));
    EXPECT_FALSE(scene.active(c.exitButton));
    EXPECT_FALSE(scene.active("HeliCollectables"));
    EXPECT_TRUE(scene.active("TopHud/Timer"));
    ASSERT_TRUE(gc->CurrentLevelClone);
    EXPECT_TRUE(gc->Route->isShowing());
    ASSERT_TRUE(gc->Route->destination);
    const content::AirSeaLevel& level = content::AirSeaTable::at(c.m);
    runGameTime(0.05);
    ASSERT_TRUE(vehicle());
    EXPECT_LT(Vector3::distance(vehicle()->transform().position(), level.start), 1.5f)
        << "at the level's start";
    // Measured only where there are units. A level with a fleeing car has none, and the check
    // further down expects the car in exactly those levels.
    if (!level.units.empty()) {
        EXPECT_NEAR(Vector3::distance(level.start, content::AirSeaTable::targetOf(level)), 215, 30)
            << "out of the enemies' 200 m reach at the start";
    }
    EXPECT_EQ(level.units.empty(), chaseCar() != nullptr);

    pastTheAd();
    // Runs only what is left up to 4.95 s. If 0.3 s have gone by since the accept, this adds 4.65
    // s. The 0.1 s that follows then ends at 5.05 s, just past the hold.
    runGameTime(4.95 - (now() - start));
    EXPECT_TRUE(scene.active("MissionHud/StartTimer")) << "not before its time";
    EXPECT_FALSE(gc->TimerPaused);
    EXPECT_FALSE(scene.active(c.hud));
    runGameTime(0.1);
    EXPECT_FALSE(scene.active("MissionHud/StartTimer"));
    EXPECT_TRUE(scene.active(c.hud));
    // TimerPaused is false during the hold and true once the mission is under way, yet LevelTime
    // runs down from here on, so the flag cannot be read by its name.
    EXPECT_TRUE(gc->TimerPaused);
    runGameTime(10);
    // The clock starts at 300 when the hold ends, so about 10 s later it stands near 290. Had it
    // run during the hold as well, it would be near 285.
    EXPECT_NEAR(gc->LevelTime, 290, 0.1);
}

// GoogleTest needs unique names of letters, digits and underscores, so the result is, for example,
// Mission12FromCar or Mission12OnFoot.
std::string acceptName(const ::testing::TestParamInfo<std::tuple<AcceptCase, From>>& info) {
    return "Mission" + std::to_string(std::get<0>(info.param).m) +
           (std::get<1>(info.param) == From::Car ? "FromCar" : "OnFoot");
}

INSTANTIATE_TEST_SUITE_P(AirSea, AirSeaAccept,
                         ::testing::Combine(::testing::ValuesIn(kAccepts),
                                            ::testing::Values(From::Foot, From::Car)),
                         acceptName);

// Every level of the table is its own: a different start, a different target, and something
// to fight there.
TEST(AirSeaTable, FifteenDistinctLevels) {
    const auto all = content::AirSeaTable::all();
    ASSERT_EQ(all.size(), 15u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The table is in order of number without gaps: index 0 is mission 10 and index 14 is
        // mission 24.
        EXPECT_EQ(all[i].number, static_cast<int>(i) + 10);
        // There must be something to fight: either units, or a route of at least four corners for
        // a car to flee along.
        EXPECT_TRUE(!all[i].units.empty() || all[i].route.size() >= 4) << all[i].number;
        // Holds both ways: boat missions start with a boat unit, and no mission below 20 does.
        // Only the first unit is looked at.
        EXPECT_EQ(all[i].number >= 20,
                  !all[i].units.empty() && all[i].units.front().set == WeaponSet::Boat);
        // Compares each level with those before it, so each pair is checked once, 105 pairs for 15
        // levels.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(all[i].title, all[j].title);
            EXPECT_GT(Vector3::distance(content::AirSeaTable::targetOf(all[i]),
                                        content::AirSeaTable::targetOf(all[j])),
                      20)
                << all[i].number << " and " << all[j].number;
        }
    }
}

TEST(AirSeaTable, EveryLandUnitStandsInTheOpen) {
    // A unit inside a building block is out of every line of fire a helicopter can take: the
    // nose dips 20 degrees at most, and the missiles burst on the walls round it.
    for (const content::AirSeaLevel& level : content::AirSeaTable::all()) {
        for (const content::EnemyUnitKind& unit : level.units) {
            // Units of the boat missions are left out, since the rule is about a helicopter's line
            // of fire.
            if (unit.set != WeaponSet::Helicopter) continue;
            for (const content::CityBox& b : content::CityLayout::buildings()) {
                // Half the building's size plus a margin of 2 on each side. For a block 20 wide
                // centred at x = 100, a unit between 88 and 112 is too close if its z is within
                // range too. Height plays no part.
                const bool inside = std::fabs(unit.at.x - b.center.x) < b.size.x / 2 + 2 &&
                                    std::fabs(unit.at.z - b.center.z) < b.size.z / 2 + 2;
                EXPECT_FALSE(inside) << "mission " << level.number << ": a unit at " << unit.at.x
                                     << ", " << unit.at.z << " stands in a building";
            }
        }
    }
}

// How each kind ends: the last unit destroyed, or the fleeing car blown up; then the level
// completes once and pays once, and the complete panel follows 3 s later.
struct EndCase {
    int m;
    const char* how;
};
// Covers both endings, and a sea mission, 22, because its wreck is gone sooner than those on land.
const EndCase kEnds[] = {{10, "group"}, {17, "group"}, {15, "chase"}, {22, "group"}};

class AirSeaEnd : public AirSea, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AirSeaEnd, TheLastTargetGoneCompletesAndPaysOnce) {
    const EndCase& c = GetParam();
    runGameTime(11);
    offer(c.m);
    // Accepts by a direct call instead of the phone's button, as the click has its own test.
    airSea->missions->Accept(c.m);
    pastTheAd();
    // Just past the five-second hold, so the mission is under way before anything is hit.
    runGameTime(5.1);
    // The reward is checked as a difference from this, whatever the player held before.
    const int before = coins();
    double gone = 0;
    if (game::HeliChaseCar* car = chaseCar()) {
        EXPECT_TRUE(scene.active("LevelParent/MissionLevel" + std::to_string(c.m) +
                                 "/FleeingCar/HudNavigation"));
        // Three missiles leave the car driving and the fourth blows it up.
        for (int i = 0; i < 3; ++i)
            car->hit(game::HeliChaseCar::kMissileDamage);
        EXPECT_FALSE(car->blownUp());
        car->hit(game::HeliChaseCar::kMissileDamage);
        EXPECT_TRUE(car->blownUp());
        // The explosion slows time to half; normal speed must be back once the mission has ended.
        EXPECT_FLOAT_EQ(scene.timeScale(), 0.5f);
        EXPECT_TRUE(car->FireParticle->activeSelf());
        EXPECT_TRUE(car->DestroyedBody->activeSelf());
        EXPECT_FALSE(car->OriginalBody->activeSelf());
        EXPECT_FALSE(car->HudNavigation->activeSelf());
        // More hits on the wreck change nothing.
        for (int i = 0; i < 8; ++i)
            car->hit(game::HeliChaseCar::kMissileDamage);
        // No time passes during the hits above, so this is still the moment of the explosion.
        gone = now();
        runGameTime(game::HeliChaseCar::kCompleteSeconds - 0.05);
    } else {
        std::vector<EnemyAI*> units = enemies();
        // At least three, so that the first, the last and one between them are different units.
        ASSERT_GE(units.size(), 3u);
        auto* parent = gc->CurrentLevelClone->getComponent<game::EnemyParent>();
        // The first unit standing carries the beacon.
        EXPECT_TRUE(parent->TankHud[0]->activeSelf());
        EXPECT_FALSE(parent->TankHud[1]->activeSelf());
        // Destroys all but the last; a single GetDamage(1000) is enough for each.
        for (std::size_t i = 0; i + 1 < units.size(); ++i)
            units[i]->GetDamage(1000);
        // Longer than a wreck lasts on land or at sea, so the destroyed units are gone and the
        // beacon has had time to move on to the survivor. The check on the last beacon relies on
        // both lists running in the same order.
        runGameTime(7);
        EXPECT_TRUE(gc->PlayingMission) << "one unit still stands";
        EXPECT_TRUE(parent->TankHud.back()->activeSelf());
        units.back()->GetDamage(1000);
        gone = now();
        // The wreck stays a while before it is gone: 5 s at sea, 6 s on land.
        runGameTime(c.m >= 20 ? 4.9 : 5.9);
    }
    EXPECT_TRUE(gc->PlayingMission) << "not before its time";
    // The money comes with the completion, not with the last hit.
    EXPECT_EQ(coins(), before);
    // Goes on a frame at a time so that the end is caught on the frame it happens. The limit keeps
    // a mission that never ends from hanging the test.
    for (int i = 0; i < 200 && gc->PlayingMission; ++i)
        game.step(1);
    EXPECT_FALSE(gc->PlayingMission);
    EXPECT_GT(now() - gone, c.m >= 20 ? 4.9 : 5.9);
    EXPECT_EQ(coins(), before + 1000);
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    // 2.9 s and then 0.2 s more bracket the three seconds before the panel.
    runGameTime(2.9);
    EXPECT_FALSE(scene.active("MissionResults/LevelComplete"));
    runGameTime(0.2);
    EXPECT_TRUE(scene.active("MissionResults/LevelComplete"));
    // Long enough for a second completion to show up as another 1000 coins.
    runGameTime(10);
    EXPECT_EQ(coins(), before + 1000) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(AirSea, AirSeaEnd, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.m); });

class AirSeaChase : public AirSea, public ::testing::WithParamInterface<int> {};

TEST_P(AirSeaChase, TheFleeingCarDrivesOnForTheCornerAheadAndStaysInTheCity) {
    // Started just past a corner of its loop, it makes for the next one: turning back for the
    // corner behind took the tanker on the city's edge off it.
    const int m = GetParam();
    const content::AirSeaLevel& level = content::AirSeaTable::at(m);
    // The remainder brings a start at the end of the loop back to the first corner: with four
    // corners, a routeStart of 4 means corner 0.
    const Vector3 ahead =
        level.route[static_cast<std::size_t>(level.routeStart) % level.route.size()];
    offer(m);
    airSea->missions->Accept(m);
    pastTheAd();
    game::HeliChaseCar* car = chaseCar();
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform().position();
    runGameTime(8);
    const Vector3 at = car->transform().position();
    // Measured on the ground, with the car's height set to 0, so bumps and slopes do not count. In
    // 8 s the car must come more than 40 m nearer to the corner; driving back to the one behind
    // would fail this.
    EXPECT_LT(Vector3::distance({at.x, 0, at.z}, ahead),
              Vector3::distance({start.x, 0, start.z}, ahead) - 40);
    // Together these three say that the car has not dropped through the ground or left the city,
    // which reaches kHalfSize from the centre on each side.
    EXPECT_GT(at.y, -1);
    EXPECT_LT(std::fabs(at.x), content::CityLayout::kHalfSize);
    EXPECT_LT(std::fabs(at.z), content::CityLayout::kHalfSize);
}

INSTANTIATE_TEST_SUITE_P(AirSea, AirSeaChase, ::testing::Values(12, 15, 18),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

TEST_F(AirSea, ATimeOutFailsTheMission) {
    runGameTime(11);
    offer(13);
    airSea->missions->Accept(13);
    pastTheAd();
    runGameTime(5.1);
    // Set once the hold is over, so one second of the clock remains and 1.05 s is enough to run it
    // out.
    gc->LevelTime = 1;
    runGameTime(1.05);
    EXPECT_TRUE(scene.active("GameDialogues/levelFailedText"));
    // The text comes first and the panel later: still hidden after 4.4 s, it must appear within
    // the next ten frames.
    runGameTime(4.4);
    EXPECT_FALSE(scene.active("GameDialogues/LevelFailed")) << "not before its time";
    for (int i = 0; i < 10 && !scene.active("GameDialogues/LevelFailed"); ++i)
        game.step(1);
    EXPECT_TRUE(scene.active("GameDialogues/LevelFailed"));
    EXPECT_EQ(game.label("GameDialogues/LevelFailed/Box/Reason"), "RAMP RAIDERS: time ran out");
    // A failed mission takes its level away.
    EXPECT_FALSE(gc->CurrentLevelClone);
}

// The restart of a helicopter mission switches no vehicle: in the helicopter it starts the
// same level afresh; anywhere else it starts nothing.
TEST_F(AirSea, TheRestartStartsAHelicopterMissionOnlyInTheHelicopter) {
    runGameTime(11);
    offer(11);
    airSea->missions->Accept(11);
    pastTheAd();
    runGameTime(5.1);
    gc->LevelTime = 1;
    // Waits for the panel, for at most 600 frames.
    for (int i = 0; i < 600 && !scene.active("GameDialogues/LevelFailed"); ++i)
        game.step(1);
    ASSERT_TRUE(scene.active("GameDialogues/LevelFailed"));
    ASSERT_TRUE(game.click("GameDialogues/LevelFailed/Box/FailedRestartButton"));
    // The restart logs the chase event while the accept logged the plain helicopter one, so one of
    // each shows that the level was started twice by different ways.
    EXPECT_EQ(logged("GP_Accept_Helicopter_Chase_Missions", "cloud"), 1u);
    EXPECT_EQ(logged("GP_Accept_Helicopter_Missions", "cloud"), 1u);
    EXPECT_TRUE(gc->CurrentLevelClone);
    // The restart words its target differently from an accept, for which the tests above expect
    // "DESTROY ENEMYS".
    EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), "DESTROY ENEMIES");
    // The clock is full again, not the one second set above.
    EXPECT_FLOAT_EQ(gc->LevelTime, 300);
    EXPECT_TRUE(scene.active("MissionHud/StartTimer"));

    // Out of the helicopter, the restart starts nothing.
    gc->ExitFromHelicopterAfterAd();
    // Cleared by hand after leaving the helicopter, so that a level or a running mission seen
    // below could only come from the call being tested.
    gc->PlayingMission = false;
    if (gc->CurrentLevelClone) game.world().destroy(*gc->CurrentLevelClone);
    game.step(1);
    airSea->HelicopterChaseMissions();
    EXPECT_FALSE(gc->CurrentLevelClone);
    EXPECT_FALSE(gc->PlayingMission);
    // Still the one from the first restart: a refused start logs nothing.
    EXPECT_EQ(logged("GP_Accept_Helicopter_Chase_Missions", "cloud"), 1u);
}

// The declines: back to roaming with the offer clock running again, an interstitial after.
TEST_F(AirSea, DeclinesGoBackToRoaming) {
    struct Case {
        int m;
        int way;  // 0 helicopter, 1 helicopter chase, 2 boat
        const char* event;
        // Whether the decline closes the neighbouring offer as well; the helicopter chase decline
        // closes only its own.
        bool allPanels;
    };
    const Case cases[] = {
        {14, 0, "GP_Decline_Helicopter_Missions", true},
        {16, 1, "GP_Decline_Helicopter_Chase_Missions", false},
        {21, 2, "GP_Decline_Boat_Missions_Btn", true},
    };
    for (const Case& c : cases) {
        // Needed in each round, since the round before has just shown an advertisement.
        runGameTime(11);
        offer(c.m);
        // The offer clock is stopped and time slowed on purpose, so that finding the clock running
        // and the scale at 1 afterwards is the decline's work.
        offers->SpinTimerIsRuning = false;
        game.engine().time().setTimeScale(0.5f);
        if (c.way == 0) airSea->DeclineHelicopterMissions();
        if (c.way == 1) airSea->DeclineHelicopterChaseMissions();
        if (c.way == 2) airSea->DeclineBoatMissions();
        EXPECT_TRUE(asked(ADType::AdmobInterstitial2)) << c.m;
        // All three rounds share one game, but each has its own event, so the count stays at 1.
        EXPECT_EQ(logged(c.event, "cloud"), 1u) << c.m;
        EXPECT_EQ(logged(c.event, "game"), 1u) << c.m;
        EXPECT_FALSE(scene.active(panel(c.m)));
        EXPECT_EQ(scene.active(panel((c.m + 1) % 25)), !c.allPanels) << c.m;
        EXPECT_FALSE(gc->PlayingMission);
        EXPECT_FALSE(gc->CurrentLevelClone);
        EXPECT_TRUE(offers->SpinTimerIsRuning);
        EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
        pastTheAd();
        EXPECT_FLOAT_EQ(scene.timeScale(), 1);
        // Closed by hand because the chase decline leaves it open, and it would otherwise stay up
        // into the next round.
        offers->Missions[(static_cast<std::size_t>(c.m) + 1) % 25]->setActive(false);
    }
}

}  // namespace
}  // namespace bl::test
