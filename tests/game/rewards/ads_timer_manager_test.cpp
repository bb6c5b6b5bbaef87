#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/ads_timer_manager.h"
#include "game/state/keys.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "tests/support/headless_game.h"

namespace {

using game::AdsManager;
using game::AdsTimerManager;
namespace Keys = game::Keys;

using bl::test::HeadlessGame;
using namespace std::chrono_literals;

// A screen mirroring the countdown, as the gameplay controller does.
struct GameplayScreen : bl::Component, AdsTimerManager::CountdownScreen {
    bool playingMission = false;
    // Starts at a value no restart would pass, so a call that never came cannot be taken for one
    // that did.
    float offerClock = -1;
    int buttonRefreshes = 0;
    bool PlayingMission() const override { return playingMission; }
    void RunOfferClock(float seconds) override { offerClock = seconds; }
    void RefreshRemoveAdButton() override { ++buttonRefreshes; }
};

class AdFreePeriod : public ::testing::Test {
  protected:
    // Held by pointer so that restartAfter can destroy the whole game and build another within one
    // test.
    std::unique_ptr<HeadlessGame> game = std::make_unique<HeadlessGame>();
    std::shared_ptr<bl::analytics::EventJournal> journal =
        std::make_shared<bl::analytics::EventJournal>();
    // Both point into the current game's world: they dangle once that game is destroyed, until
    // make() aims them at the new one.
    AdsTimerManager* timer = nullptr;
    bl::Text* text = nullptr;

    // The pointer is static and outlives the test, so it is cleared before the game that owns the
    // screen goes away.
    void TearDown() override { AdsTimerManager::GameplayScreen = nullptr; }

    AdsTimerManager& make(HeadlessGame& g) {
        bl::GameObject& root = g.world().createObject("AdsTimerManager");
        root.setActive(false);  // wakes once its fields are set
        timer = &root.addComponent<AdsTimerManager>();
        bl::GameObject& badge = g.world().createObject("Badge", &root.transform());
        text = &g.world().createObject("Text", &root.transform()).addComponent<bl::Text>();
        timer->TIMERIMAGE = &badge;
        timer->timerText = text;
        // Waking is when the manager looks at the saved end time, so whatever a test wants it to
        // find must be in the store before make() is called.
        root.setActive(true);
        return *timer;
    }
    bl::KeyValueStore& store() { return game->engine().store(); }
    bool countdownShown() { return text->gameObject().activeSelf(); }

    // Quits and starts again `later` on the wall clock, keeping the saved values.
    void restartAfter(std::chrono::seconds later) {
        // The store and the clock both belong to the running game, so the values and the time are
        // copied out before it is destroyed.
        auto saved = std::make_unique<bl::MemoryStore>();
        for (const std::string& key : store().keys())
            saved->write(key, *store().read(key));
        bl::WallTime now = game->clock().now();
        game.reset();
        bl::EngineConfig config;
        config.store = std::move(saved);
        game = std::make_unique<HeadlessGame>(std::move(config));
        // The clock must be right before make(): a manager waking at the wrong time could keep a
        // period that has ended, or end one still running.
        game->clock().set(now + later);
        make(*game);
    }
};

TEST_F(AdFreePeriod, ThreeRewardedVideosStartItAndInterstitialsStop) {
    bl::Engine& e = game->engine();
    e.addSystem(std::make_unique<bl::analytics::CloudAnalytics>(
        e, bl::analytics::EventOutputs{journal, {}}));
    make(*game);
    AdsManager& ads = e.world().createObject("AdsManager").addComponent<AdsManager>();
    // Both switches are on, so a switch left off cannot be the reason why the interstitial stays
    // away at the end.
    ads.adSwitchFirebase = ads.AdMobInterstitialADSwitch = true;
    game->step();

    // The gameplay controller counts the videos and starts the period on the third.
    int videos = 0;
    auto countVideo = [&] {
        if (++videos == 3) AdsTimerManager::Instance->RemoveAdfor15mins();
    };
    for (int i = 0; i < 3; ++i) {
        ads.ShowRewardedWithLoading(countVideo, true);  // no ad source: rewarded at once
        // Long enough for the reward callback to have run before the check: the flag stays 0 after
        // the first and second videos and reads 1 after the third.
        game->runFor(10 + 1.5 + 0.2);
        EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), i == 2 ? 1 : 0);
    }
    EXPECT_EQ(journal->countOf("RemoveAdsFor15minutes", "cloud"), 1u);
    EXPECT_TRUE(countdownShown());
    ads.NextAdTimmer = false;
    ads.ShowInterstitialWithLoading();
    EXPECT_FALSE(ads.AdYetToDisplayed);
}

TEST_F(AdFreePeriod, TheCountdownShowsMinutesAndSeconds) {
    make(*game);
    timer->RemoveAdfor15mins();
    game->step();
    EXPECT_EQ(text->text, "15:00");
    game->clock().advance(1s);
    game->step();
    EXPECT_EQ(text->text, "14:59");
    // With the second already gone this makes 14:59 elapsed of 15:00, leaving 00:01. Each change
    // of the clock needs a step before the text follows it.
    game->clock().advance(14min + 58s);
    game->step();
    EXPECT_EQ(text->text, "00:01");
}

TEST_F(AdFreePeriod, ItEndsAtFifteenMinutesOfWallClock) {
    make(*game);
    timer->RemoveAdfor15mins();
    game->step();
    // The game's own time does not matter: frozen all along.
    game->engine().time().setTimeScale(0);
    game->clock().advance(15min - 1s);
    game->step();
    EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), 1);
    EXPECT_EQ(text->text, "00:01");
    EXPECT_TRUE(countdownShown());
    // The end itself is outside the period: one second earlier the flag was still set, and at
    // exactly 15:00 elapsed both keys are gone.
    game->clock().advance(1s);
    game->step();
    EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), 0);
    EXPECT_FALSE(store().hasKey(Keys::AdFreeEndTime));
    EXPECT_FALSE(countdownShown());
    EXPECT_FALSE(timer->TIMERIMAGE->activeSelf());
}

TEST_F(AdFreePeriod, ItSurvivesARestart) {
    make(*game);
    timer->RemoveAdfor15mins();
    game->step();
    // The saved end is a moment, not an amount left, so time spent closed counts too: 15 minutes
    // less 5 leaves 10:00.
    restartAfter(5min);  // quit 0 minutes in, back 5 minutes later
    game->step();
    EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), 1);
    EXPECT_EQ(text->text, "10:00");
    EXPECT_TRUE(countdownShown());
}

TEST_F(AdFreePeriod, ReturningAfterItEndedClearsBothKeysAtWakeUp) {
    make(*game);
    timer->RemoveAdfor15mins();
    game->clock().advance(5min);
    game->step();
    // 5 minutes played and 20 away make 25, well past the end. No step follows before the checks,
    // so the clearing has to happen on waking.
    restartAfter(20min);
    EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), 0) << "cleared when the manager woke";
    EXPECT_FALSE(store().hasKey(Keys::AdFreeEndTime));
    EXPECT_FALSE(countdownShown());
}

TEST_F(AdFreePeriod, TheEndTimeDoesNotDependOnTheTimeZone) {
    make(*game);
    const char* oldZone = std::getenv("TZ");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14
    tzset();
    timer->RemoveAdfor15mins();
    std::string stored = store().getString(Keys::AdFreeEndTime);
    // The period starts in one zone and is read back in another, 24 hours apart; an end time saved
    // as local time would come out a day wrong.
    setenv("TZ", "America/Adak", 1);  // UTC-10
    tzset();
    restartAfter(1min);
    game->step();
    // The zone belongs to the whole process, so it is put back for later tests; a variable that
    // was not set is removed rather than left empty.
    if (oldZone) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_EQ(text->text, "14:00");
    // The clock now stands one minute after the start, so taking that off and adding 15 gives the
    // end. The match is to the millisecond, which also relies on stepping not moving the wall
    // clock.
    auto expected = std::chrono::duration_cast<std::chrono::milliseconds>(
                        (game->clock().now() - 1min + 15min).time_since_epoch())
                        .count();
    EXPECT_EQ(stored, std::to_string(expected)) << "milliseconds since 1970 in UTC";
}

struct UnreadableCase {
    const char* name;
    const char* stored;
};

class UnreadableEndTime : public AdFreePeriod,
                          public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableEndTime, IsTreatedAsAbsentAndThePeriodEnds) {
    // The flag says a period is running while its end cannot be read. The manager must settle this
    // by ending it, or the ads would stay off with no end.
    store().setInt(Keys::RemoveAdsTimer, 1);
    store().setString(Keys::AdFreeEndTime, GetParam().stored);
    EXPECT_EQ(AdsTimerManager::ReadEndTime(store()), std::nullopt);
    make(*game);
    game->step();
    EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), 0);
    EXPECT_FALSE(store().hasKey(Keys::AdFreeEndTime));
}

// TrailingText must fail as a whole, not be read up to its letters. Overflowing lies beyond 64
// bits. LocalTicks does fit in 64 bits, so parsing alone would accept it; taken as milliseconds it
// lies some 20 million years ahead.
INSTANTIATE_TEST_SUITE_P(AdFreePeriod, UnreadableEndTime,
                         ::testing::Values(UnreadableCase{"Empty", ""},
                                           UnreadableCase{"Words", "soon"},
                                           UnreadableCase{"LocalDateText", "05/01/2024 14:30:00"},
                                           UnreadableCase{"TrailingText", "1714573800000ms"},
                                           UnreadableCase{"Overflowing", "99999999999999999999999"},
                                           UnreadableCase{"LocalTicks", "638501706000000000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFreePeriod, AStopEndsItAtOnce) {
    make(*game);
    timer->RemoveAdfor15mins();
    game->step();
    // Takes effect within the call: the keys and the countdown are checked without another step.
    timer->RemoveADStop();
    EXPECT_EQ(store().getInt(Keys::RemoveAdsTimer), 0);
    EXPECT_FALSE(store().hasKey(Keys::AdFreeEndTime));
    EXPECT_FALSE(countdownShown());
}

TEST_F(AdFreePeriod, StartingAgainReplacesTheEndWithAFreshFifteenMinutes) {
    make(*game);
    timer->RemoveAdfor15mins();
    game->clock().advance(10min);
    // Five minutes are left here. A second start neither keeps them (05:00) nor adds to them
    // (20:00).
    timer->RemoveAdfor15mins();
    game->step();
    EXPECT_EQ(text->text, "15:00");
}

TEST_F(AdFreePeriod, TheGameplayScreenMirrorsTheCountdownAndCongratulates) {
    bl::SceneManager& scenes = game->engine().scenes();
    scenes.registerScene("Gameplay", 4, [](bl::World&) {});
    scenes.activateNow("Gameplay");
    bl::GameObject& hud = game->world().createObject("Hud");
    GameplayScreen& screen = hud.addComponent<GameplayScreen>();
    screen.TimerTextRemoveAds =
        &game->world().createObject("Mirror", &hud.transform()).addComponent<bl::Text>();
    screen.TimerImageRemoveads = &game->world().createObject("MirrorIcon", &hud.transform());
    screen.CongratutlationOnAdFree = &game->world().createObject("Congrats", &hud.transform());
    // Hidden beforehand, so that finding it shown later can only come from starting the period.
    screen.CongratutlationOnAdFree->setActive(false);
    AdsTimerManager::GameplayScreen = &screen;
    ASSERT_TRUE(AdsTimerManager::GameplayScreen == &screen);
    make(*game);

    // Frozen on purpose: starting the period has to set the time scale back to 1, and the
    // congratulation's 3 s are then run as game time.
    game->engine().time().setTimeScale(0);
    timer->RemoveAdfor15mins();
    EXPECT_EQ(game->engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(screen.CongratutlationOnAdFree->activeSelf());
    EXPECT_EQ(screen.offerClock, 45.0f) << "no mission: the offer clock restarts";
    // The congratulation and the offer clock were set inside the call; the mirrored text is read
    // only after a frame has run.
    game->step();
    EXPECT_EQ(screen.TimerTextRemoveAds->text, "15:00");
    EXPECT_TRUE(screen.TimerImageRemoveads->activeSelf());
    EXPECT_TRUE(timer->TIMERIMAGE->activeSelf());
    // With the frame stepped above this comes to just under 3 s, and the next 0.2 s pass it.
    game->runFor(2.9);
    EXPECT_TRUE(screen.CongratutlationOnAdFree->activeSelf()) << "not before its 3 s";
    game->runFor(0.2);
    EXPECT_FALSE(screen.CongratutlationOnAdFree->activeSelf());

    timer->RemoveADStop();
    EXPECT_FALSE(timer->TIMERIMAGE->activeSelf());
    // The manager's own icon goes off inside the stop, but the screen's copy is checked only after
    // this step.
    game->step();
    EXPECT_FALSE(screen.TimerImageRemoveads->activeSelf());
    EXPECT_FALSE(countdownShown());
    EXPECT_GT(screen.buttonRefreshes, 0);
}

TEST_F(AdFreePeriod, AGameplayScreenThatIsGoneIsNoLongerReached) {
    bl::SceneManager& scenes = game->engine().scenes();
    scenes.registerScene("Gameplay", 4, [](bl::World&) {});
    scenes.activateNow("Gameplay");
    bl::GameObject& hud = game->world().createObject("Hud");
    GameplayScreen& screen = hud.addComponent<GameplayScreen>();
    AdsTimerManager::GameplayScreen = &screen;
    make(*game);
    game->world().destroy(hud);  // gone without unregistering
    game->step();
    // The pointer must read as empty once its object is destroyed, although nobody cleared it; a
    // plain pointer would still look valid and be followed.
    EXPECT_FALSE(AdsTimerManager::GameplayScreen);
    // A whole period, from start through countdown to stop, must work with no screen to mirror it:
    // 4 s in, the manager's own text shows 14:56.
    timer->RemoveAdfor15mins();
    game->clock().advance(4s);
    game->step();
    EXPECT_EQ(text->text, "14:56");
    timer->RemoveADStop();
    game->step();
    EXPECT_FALSE(countdownShown());
}

}  // namespace
