/*
 * Shortens the offer clock, lets game time pass and checks which call comes up: the free cash
 * panel or a mission panel. A call slows the game to half speed and stops the clock; the ways back
 * bring full speed again and, unless a mission is being played, a running clock. Results are read
 * from scene objects, stored values, logged events and the ads asked for. One scene lasts for a
 * whole test, so the looped tests must close one call before they start the next.
 */
#include <algorithm>
#include <set>

#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;
using game::AutoAdWithSpin;
using game::VehicleMode;
namespace {

using OfferClock = MissionsTest;

// The first five picks walk the list 6, 10, 20, 1, 8, which leaves MissionStep at 5 and sets
// FixedMissionsDone. Later picks come from 0 to 24 without those five numbers, so 25 - 5 = 20
// different missions can appear.
TEST_F(OfferClock, TheFixedListThenRandomNumbersNeverOnItNorThePreviousOne) {
    for (int expected : {6, 10, 20, 1, 8}) {
        EXPECT_EQ(offers->PickMission(), expected);
        EXPECT_EQ(mission(), expected);
    }
    EXPECT_EQ(scene.store().getInt("MissionStep"), 5);
    EXPECT_EQ(scene.store().getInt("FixedMissionsDone"), 1);
    std::set<int> seen;
    // Starts at 8, the last number of the fixed list, so the first random draw is also compared
    // with the pick before it.
    int previous = mission();
    for (int i = 0; i < 300; ++i) {
        const int m = offers->PickMission();
        ASSERT_NE(m, previous) << "draw " << i;
        for (int fixed : {1, 6, 8, 10, 20})
            ASSERT_NE(m, fixed) << "draw " << i;
        ASSERT_GE(m, 0);
        ASSERT_LE(m, 24);
        EXPECT_EQ(mission(), m);
        seen.insert(m);
        previous = m;
    }
    // With 20 possible numbers, 300 draws make it very unlikely that one is missed by chance. A
    // smaller count points to a number that can't be drawn.
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(OfferClock, OfferPicturesNeverRepeatAndPictureFiveNeverWhileAdFree) {
    struct Case {
        int removeAds;
        int pictures;
    };
    // RemoveAdsTimer at 0 allows pictures 0 to 5, and at 1 it allows 0 to 4.
    for (Case c : {Case{0, 6}, Case{1, 5}}) {
        scene.store().setInt("RemoveAdsTimer", c.removeAds);
        std::set<int> seen;
        // Read from the store and not set to a dummy, because the rule spans the two cases: the
        // first draw of the second case must differ from the last picture of the first.
        int previous = scene.store().getInt("PanelRandomValue");
        for (int i = 0; i < 200; ++i) {
            const int p = offers->PickOfferPicture();
            ASSERT_NE(p, previous) << "ad-free " << c.removeAds << ", draw " << i;
            EXPECT_EQ(scene.store().getInt("PanelRandomValue"), p);
            seen.insert(p);
            previous = p;
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.pictures) << "ad-free " << c.removeAds;
        // The set is sorted, so rbegin is the highest picture. Six different values with 5 as the
        // highest means 0 to 5; a count alone would also accept a list with a gap.
        EXPECT_EQ(*seen.rbegin(), c.pictures - 1);
    }
}

// Follows one call from a clock of 10.1 s. The loading indicator is still off after one frame, on
// 0.2 s later as the clock drops below 10 s, and off again once the panel is up.
TEST_F(OfferClock, OnFootTheFirstCallOffersFreeCashWithTheIndicatorBefore) {
    EXPECT_EQ(game.label("OfferHud/OfferClock/SpinTimeTxt").substr(0, 3), "00:");
    offers->runClock(10.1f);
    game.step(1);
    EXPECT_FALSE(scene.active("OfferHud/OfferClock/AdsLoad"));
    runGameTime(0.2);
    EXPECT_TRUE(scene.active("OfferHud/OfferClock/AdsLoad"));
    // One frame, 0.2 s and 9.8 s make just over 10.0 of the 10.1 s, so the panel must still be
    // down. The next 0.2 s carry the clock past its end.
    runGameTime(9.8);
    EXPECT_FALSE(scene.active("MissionOffers/FreeCashPanel")) << "not before its time";
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    runGameTime(0.2);
    EXPECT_TRUE(scene.active("MissionOffers/FreeCashPanel"));
    EXPECT_FALSE(scene.active("OfferHud/OfferClock/AdsLoad"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0.5f);
    EXPECT_FALSE(offers->SpinTimerIsRuning);
    EXPECT_TRUE(ads->ShowingMediumRectNow);
    // This flag records that a first call was made. A later call in a car needs it before it can
    // bring a mission.
    EXPECT_TRUE(offers->IsMission);
    // Counted because the picture is drawn at random: whichever it is, exactly one may be showing.
    int shown = 0;
    for (const auto& picture : offers->MyOffers)
        shown += picture->activeSelf();
    EXPECT_EQ(shown, 1);
    for (int i = 0; i < AutoAdWithSpin::kMissionCount; ++i)
        EXPECT_FALSE(offers->Missions[static_cast<std::size_t>(i)]->activeSelf()) << i;
}

// Which call comes at the end of the clock, by what the player is in and whether a call came
// before: the car gets a mission only after the first call; the other vehicles always do.
TEST_F(OfferClock, MissionCallsComeInVehiclesOnly) {
    struct Case {
        VehicleMode mode;
        bool offeredBefore;
        bool mission;
    };
    const Case cases[] = {
        {VehicleMode::OnFoot, true, false},     {VehicleMode::Car, false, false},
        {VehicleMode::Car, true, true},         {VehicleMode::Motorbike, false, true},
        {VehicleMode::Helicopter, false, true}, {VehicleMode::Boat, false, true},
    };
    for (const Case& c : cases) {
        // Mode and flag are both set for each row, so a row doesn't depend on what the call before
        // it left behind.
        gc->mode = c.mode;
        offers->IsMission = c.offeredBefore;
        offers->runClock(0.01f);
        runGameTime(0.05);
        // Read after the call, because a mission call may pick a new number and the panel's name
        // is built from it. On a free cash row this is an older number, whose panel must be down.
        const int m = mission();
        const bool missionUp = scene.active("MissionOffers/Mission" + std::to_string(m));
        EXPECT_EQ(missionUp, c.mission) << static_cast<int>(c.mode) << " " << c.offeredBefore;
        EXPECT_EQ(scene.active("MissionOffers/FreeCashPanel"), !c.mission);
        EXPECT_FLOAT_EQ(scene.timeScale(), 0.5f);
        // Clears the call before the next row. A panel left up would be taken for the result of
        // the next call, and Back brings the speed to 1 so that the 0.5 check means something
        // again.
        offers->AcceptAndDeclineMissions();
        scene.object("MissionOffers/FreeCashPanel").setActive(false);
        offers->Back();
    }
    gc->mode = VehicleMode::OnFoot;
}

// Every way back from a call: the speed, the clock and the panels after it.
TEST_F(OfferClock, EveryWayBackRestoresFullSpeed) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*back)(AutoAdWithSpin&);
        bool mission;   // a mission is being played
        bool running;   // the clock runs again
        float seconds;  // from
    };
    const Case cases[] = {
        {"Back", [](AutoAdWithSpin& o) { o.Back(); }, false, true, 40},
        {"SimpleBack", [](AutoAdWithSpin& o) { o.SimpleBack(); }, false, true, 40},
        {"MissionBack", [](AutoAdWithSpin& o) { o.MissionBack(); }, false, true, 40},
        {"AfterAd", [](AutoAdWithSpin& o) { o.AfterAd(); }, false, true, 40},
        {"AfterAd in a mission", [](AutoAdWithSpin& o) { o.AfterAd(); }, true, false, 0},
        {"WhileMissionBack", [](AutoAdWithSpin& o) { o.WhileMissionBack(); }, true, false, 0},
        {"FreeCashPanelOff", [](AutoAdWithSpin& o) { o.FreeCashPanelOff(); }, false, true, 40},
        {"OnLevelCompleteSpningtime", [](AutoAdWithSpin& o) { o.OnLevelCompleteSpningtime(); },
         false, true, 45},
    };
    // AfterAd has two rows because its result depends on PlayingMission: without a mission the
    // clock restarts from 40 s, with one it stays stopped. Finishing a level is the one way back
    // here that restarts from 45 s.
    for (const Case& c : cases) {
        offers->runClock(0.01f);
        runGameTime(0.05);
        ASSERT_FLOAT_EQ(scene.timeScale(), 0.5f) << c.name;
        gc->PlayingMission = c.mission;
        c.back(*offers);
        EXPECT_FLOAT_EQ(scene.timeScale(), 1) << c.name;
        EXPECT_EQ(offers->SpinTimerIsRuning, c.running) << c.name;
        // The seconds are compared only where the clock runs, so the 0 in the two mission rows has
        // no meaning.
        if (c.running) {
            EXPECT_FLOAT_EQ(offers->SpinTimeRemaining, c.seconds) << c.name;
        }
        // Hidden by hand so that the next row starts without the panel, whichever way back was
        // just taken.
        scene.object("MissionOffers/FreeCashPanel").setActive(false);
        pastTheAd();
    }
    gc->PlayingMission = false;
}

TEST_F(OfferClock, FreeCashIsPaidOnlyByTheRewardAFifthOfASecondLater) {
    offers->runClock(0.01f);
    runGameTime(0.05);
    ASSERT_TRUE(scene.active("MissionOffers/FreeCashPanel"));
    ASSERT_TRUE(game.click("MissionOffers/FreeCashPanel/Box/FreeCashOnAdButton"));
    // The click only asks for the ad. The test then calls FreeCashAfterAd itself, in the place of
    // an ad watched to its end.
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_EQ(logged("GP_Free_Cash_On_Ad_Btn", "cloud"), 1u);
    EXPECT_EQ(coins(), 0) << "asking is not earning";
    // The reward itself: the panel goes, the clock runs, and the cash follows 0.2 s later.
    offers->FreeCashAfterAd();
    EXPECT_FALSE(scene.active("MissionOffers/FreeCashPanel"));
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    // The two waits stand on either side of the 0.2 s delay: nothing is paid at 0.18 s, and the
    // 500 coins are there at 0.22 s.
    runGameTime(0.18);
    EXPECT_EQ(coins(), 0);
    runGameTime(0.04);
    EXPECT_EQ(coins(), 500);
}

TEST_F(OfferClock, NoThanksPaysNothingAndAsksTheSecondInterstitial) {
    offers->runClock(0.01f);
    runGameTime(0.05);
    ASSERT_TRUE(game.click("MissionOffers/FreeCashPanel/Box/FreeCashPanelOffButton"));
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_EQ(logged("GP_Free_Cash_Panel_Off_Btn", "cloud"), 1u);
    EXPECT_EQ(logged("GP_Free_Cash_Panel_Off_Btn", "game"), 1u);
    pastTheAd();
    // A full second is well past the 0.2 s payment delay, so a reward started by mistake would
    // show up in the balance.
    runGameTime(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(scene.active("MissionOffers/FreeCashPanel"));
}

// TimerOnEnable stops the clock and TimerOnDisable runs it again from 45 s, so the names must not
// be read as switching the timer on and off.
TEST_F(OfferClock, OtherScreensStopAndRunTheClock) {
    offers->TimerOnEnable();
    EXPECT_FALSE(offers->SpinTimerIsRuning);
    offers->TimerOnDisable();
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    EXPECT_FLOAT_EQ(offers->SpinTimeRemaining, 45);
    offers->RemoveAdPanelOpen();
    EXPECT_FALSE(offers->SpinTimerIsRuning);
    offers->RemoveAdPanelClose();
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    // A mission panel up: the clock is not started under it.
    offers->SpinTimerIsRuning = false;
    // The same TimerOnDisable call that started the clock above must now leave it stopped. Only
    // the mission panel makes the difference.
    offers->Missions[6]->setActive(true);
    offers->TimerOnDisable();
    EXPECT_FALSE(offers->SpinTimerIsRuning);
    // OpenSpin also leaves the clock stopped, and takes the canvas alpha to 0 and the cash display
    // off the screen.
    offers->OpenSpin();
    EXPECT_FALSE(offers->SpinTimerIsRuning);
    EXPECT_FLOAT_EQ(gc->MyCanvas->alpha, 0);
    EXPECT_FALSE(scene.active("TopHud/Cash"));
}

}  // namespace
}  // namespace bl::test
