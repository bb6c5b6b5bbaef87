#include "game/autoplay/mission_bot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/vehicles/helicopter_controller.h"
#include "packages/ads/test_ad_screen.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::CrimeMissions;
using game::Game_Dialogues;
using game::HelicopterController;
using game::MissionPlay;
namespace {

// One key the bot pressed, with what was on screen as it pressed it.
struct Press {
    std::string key;
    std::string phase;
    double at = 0;
    std::string showing;   // the panel or button the press was for
    int missionValue = 0;  // "MissionRandomValue" at the press
    bool adUp = false;     // a full-screen test ad was on the screen
};

class MissionBotTest : public MissionsTest {
  protected:
    bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

    std::string showing() {
        const Game_Dialogues& d = gc->Game_Elements;
        if (shown(d.PauseMenu)) return "PauseMenu";
        if (shown(offers->FreeCashPanel)) return "FreeCashPanel";
        for (std::size_t m = 0; m < offers->Missions.size(); ++m)
            if (shown(offers->Missions[m])) return "Mission" + std::to_string(m);
        if (shown(scene.officer().EnterBtn)) return "EnterCarButton";
        if (shown(scene.officer().MoterCycleEnterBtn)) return "EnterBikeButton";
        if (shown(missions->StartTimer)) return "StartTimer";
        if (shown(d.LevelFailed)) return "LevelFailed";
        if (shown(d.LevelComplete)) return "LevelComplete";
        return "";
    }

    // Plays the bot until it has the controls of its mission (or `seconds` of frames) and
    // lists the keys it pressed, a key held over several frames once.
    std::vector<Press> playUntilDriving(game::MissionBot& bot, double seconds) {
        return play(bot, seconds, [&bot] { return bot.driving(); });
    }
    // The same until the bot is done or `until` holds.
    template <class Until>
    std::vector<Press> play(game::MissionBot& bot, double seconds, Until until) {
        std::vector<Press> presses;
        const std::pair<Key, const char*> keys[] = {
            {Key::E, "E"},           {Key::Enter, "Enter"}, {Key::Backspace, "Backspace"},
            {Key::Escape, "Escape"}, {Key::R, "R"},         {Key::Digit2, "2"}};
        Input& input = game.engine().input();
        for (int f = 0; f < static_cast<int>(seconds * 60) && !until() && !bot.finished(); ++f) {
            const std::string phase = bot.phaseName();
            const std::string before = showing();
            const bool adUp = adShowing();
            if (auto* ad = game.world().findObjectOfType<ads::TestAdScreen>();
                ad && ad->rewarded()) {
                if (rewardedFrames++ == 0) rewardedLength = ad->remainingSeconds();
            }
            bot.think(game.engine());
            // What the bot fed for the coming frame.
            const Input::State fed = input.state();
            for (const auto& [key, name] : keys) {
                if (fed.keys[static_cast<std::size_t>(key)])
                    presses.push_back({name, phase, now(), before, mission(), adUp});
            }
            game.step(1);
        }
        return presses;
    }
    // Frames a rewarded test ad was on the screen, and how long it said it would run.
    int rewardedFrames = 0;
    double rewardedLength = 0;

    // A press as it should be: the key, the bot's phase, what was on screen, the number saved.
    struct Expected {
        const char* key;
        const char* phase;
        const char* showing;
        int missionValue;
    };
    ::testing::AssertionResult pressedInOrder(const std::vector<Press>& presses,
                                              const std::vector<Expected>& want) {
        std::string seen;
        for (const Press& p : presses)
            seen += p.key + " (" + p.phase + ", " + p.showing + (p.adUp ? ", under an ad" : "") +
                    ") at " + std::to_string(p.at) + "\n";
        if (presses.size() != want.size()) {
            return ::testing::AssertionFailure() << want.size() << " presses wanted, got\n" << seen;
        }
        for (std::size_t i = 0; i < presses.size(); ++i) {
            const Press& p = presses[i];
            const Expected& w = want[i];
            if (p.key != w.key || p.phase != w.phase || p.showing != w.showing ||
                p.missionValue != w.missionValue || p.adUp) {
                return ::testing::AssertionFailure()
                       << "press " << i << " is not " << w.key << " (" << w.phase << ", "
                       << w.showing << ", mission " << w.missionValue << "); got\n"
                       << seen;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MissionBotTest, ReachesTheAskedMissionOnlyByTheButtonsAPlayerPresses) {
    game::MissionBot bot(7, 400);
    const std::vector<Press> presses = playUntilDriving(bot, 200);
    ASSERT_TRUE(bot.driving()) << bot.phaseName() << ": " << bot.outcome().failure;

    // Onto the motorbike, the dispatcher's first call (mission 6) accepted, then the pause
    // menu's restart into mission 7.
    const std::vector<Expected> want = {
        {"E", "getting onto the motorbike", "EnterBikeButton", 0},
        {"Enter", "waiting for a call", "Mission6", 6},
        {"Escape", "restarting into the mission", "", 6},
        {"Backspace", "restarting into the mission", "PauseMenu", 7},
    };
    ASSERT_TRUE(pressedInOrder(presses, want));
    // The pause comes only once mission 6's five-second hold is over: its end would otherwise
    // fall on the restarted mission.
    EXPECT_GE(presses[2].at - presses[1].at, CrimeMissions::kHoldSeconds);
    // The call came to the rider at the clock's first 30 s (answered within a few seconds of
    // the slowed ring), not 40 s after a free-cash call.
    EXPECT_LT(presses[1].at, 35);
    // Mission 7 runs in the car, its hold is over, and no free cash was offered or taken.
    EXPECT_EQ(mission(), 7);
    EXPECT_EQ(bot.outcome().reachedFrom, 6);
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_FALSE(shown(gc->Game_Elements.PauseMenu));
    EXPECT_FALSE(shown(missions->StartTimer));
    EXPECT_TRUE(gc->inCar());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(logged("GP_Accept_Mission_Bomb_Blast", "game"), 1u);
    EXPECT_EQ(logged("GP_Free_Cash_Panel_Off_Btn", "game"), 0u);
}

TEST_F(MissionBotTest, ReachesAHelicopterMissionFromTheHelicopter) {
    // Calls come to a rider as missions at once; only a helicopter mission restarts into
    // another, so the bot turns down the first call (6) and takes the second (10), then
    // restarts into 11 from the helicopter.
    game::MissionBot bot(11, 400);
    const std::vector<Press> presses = playUntilDriving(bot, 200);
    ASSERT_TRUE(bot.driving()) << bot.phaseName() << ": " << bot.outcome().failure;
    const std::vector<Expected> want = {
        {"E", "getting onto the motorbike", "EnterBikeButton", 0},
        {"Backspace", "waiting for a call", "Mission6", 6},
        {"Enter", "waiting for a call", "Mission10", 10},
        {"Escape", "restarting into the mission", "", 10},
        {"Backspace", "restarting into the mission", "PauseMenu", 11},
    };
    ASSERT_TRUE(pressedInOrder(presses, want));
    // The second call came a full offer clock after the first was turned down.
    EXPECT_GE(presses[2].at - presses[1].at, 39.0);
    // Mission 11 runs in the helicopter, its hold over; mission 6 was turned down once and
    // never started, 10 was accepted from its call and 11 reached by the restart.
    EXPECT_EQ(mission(), 11);
    EXPECT_EQ(bot.outcome().reachedFrom, 10);
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_TRUE(gc->InHelicopter());
    EXPECT_FALSE(shown(missions->StartTimer));
    EXPECT_EQ(logged("GP_Decline_Mission_Person_Drug", "game"), 1u);
    EXPECT_EQ(logged("GP_Accept_Mission_Person_Drug", "game"), 0u);
    EXPECT_EQ(logged("GP_Accept_Helicopter_Missions", "game"), 1u);
    EXPECT_EQ(logged("GP_Accept_Helicopter_Chase_Missions", "game"), 1u);
    // A hit on the helicopter is damage the bot took, counted once.
    ASSERT_TRUE(HelicopterController::Instance);
    for (int f = 0; f < 3; ++f) {
        bot.think(game.engine());
        game.step(1);
    }
    EXPECT_FLOAT_EQ(bot.outcome().damage, 0);
    HelicopterController::Instance->GetDamage(20);
    for (int f = 0; f < 3; ++f) {
        bot.think(game.engine());
        game.step(1);
    }
    EXPECT_FLOAT_EQ(bot.outcome().damage, 20);
}

// A kind that starts nothing when accepted, as a number no script plays yet behaves.
class MissingPlay : public MissionPlay {
  public:
    void acceptMission(int) override {}
    void missionDeclined(int) override {}
};

TEST_F(MissionBotTest, AMissionTheBuildLacksIsReportedAsNotInIt) {
    // Mission 2 here starts nothing: the restart into it starts nothing, and the bot says so
    // rather than waiting out its time.
    missions->attach(2, gc->gameObject().addComponent<MissingPlay>());
    game::MissionBot bot(2, 400);
    playUntilDriving(bot, 200);
    ASSERT_TRUE(bot.finished());
    EXPECT_FALSE(bot.outcome().available);
    EXPECT_FALSE(bot.outcome().completed);
    EXPECT_EQ(bot.outcome().failure, "mission 2 is not in this build");
}

// The complete panel's 2x video: asked for by its key, watched to its end with no key pressed
// into it, and then CONTINUE; the report counts both payments.
TEST_F(MissionBotTest, TakesTheDoubleVideoAndWatchesItToTheEnd) {
    game::MissionBot bot(7, 400, {.takeDouble = true});
    playUntilDriving(bot, 200);
    ASSERT_TRUE(bot.driving()) << bot.phaseName() << ": " << bot.outcome().failure;
    // The mission ends as its level ends it: the reward paid, the panel three seconds later.
    results->levelCompleted();
    ASSERT_EQ(coins(), 1000);
    const std::vector<Press> presses = play(bot, 60, [] { return false; });
    ASSERT_TRUE(bot.finished()) << bot.phaseName();
    const std::vector<Expected> want = {
        {"2", "waiting for the complete panel", "LevelComplete", 7},
        {"Enter", "waiting for the complete panel", "LevelComplete", 7},
    };
    ASSERT_TRUE(pressedInOrder(presses, want));
    // A rewarded test ad ran its whole length between the two presses.
    ASSERT_GT(rewardedLength, 1);
    EXPECT_GE(rewardedFrames, static_cast<int>(rewardedLength * 60) - 1);
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(logged("GP_Complete_2x_Btn", "cloud"), 1u);
    EXPECT_FALSE(shown(gc->Game_Elements.LevelComplete));
    const game::MissionOutcome& o = bot.outcome();
    EXPECT_TRUE(o.doubled);
    EXPECT_EQ(o.reward, 2000);
    EXPECT_EQ(o.recordReward, 1000);
    EXPECT_TRUE(o.won()) << o.failure;
}

// A first try let go: the clock runs out, the failed panel's RESTART (Enter) starts the same
// mission again in place, and the bot plays the second try.
TEST_F(MissionBotTest, LetsTheFirstTryFailAndRestartsFromTheFailedPanel) {
    game::MissionBot bot(7, 400, {.failFirst = true});
    playUntilDriving(bot, 60);
    ASSERT_EQ(std::string(bot.phaseName()), "letting the first try run out");
    ASSERT_FALSE(bot.driving());
    // Most of the countdown gone (the test's shortcut; the bot touches no clock).
    gc->LevelTime = 2;
    const std::size_t restarted = logged("GP_Restart_Same_Missions_Btn", "game");
    const double outAt = now() + 2;
    const std::vector<Press> presses = playUntilDriving(bot, 60);
    ASSERT_TRUE(bot.driving()) << bot.phaseName() << ": " << bot.outcome().failure;
    ASSERT_TRUE(
        pressedInOrder(presses, {{"Enter", "letting the first try run out", "LevelFailed", 7}}));
    EXPECT_GE(presses[0].at, outAt) << "no failure before the clock ran out";
    const game::MissionOutcome& o = bot.outcome();
    EXPECT_EQ(o.restarts, 1);
    EXPECT_EQ(o.restartedAfter, "MISSION FAILED: BOMB BLAST: time ran out");
    EXPECT_FALSE(o.completed);
    EXPECT_TRUE(o.failure.empty());
    // Mission 7 runs again from the start of its clock, in the car, its hold over.
    EXPECT_EQ(mission(), 7);
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_NE(gc->CurrentLevelClone, nullptr);
    EXPECT_GT(gc->LevelTime, CrimeMissions::kMissionSeconds - 10);
    EXPECT_FALSE(shown(gc->Game_Elements.LevelFailed));
    EXPECT_FALSE(shown(missions->StartTimer));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(gc->inCar());
    EXPECT_EQ(logged("GP_Restart_Same_Missions_Btn", "game"), restarted + 1);
}

}  // namespace
}  // namespace bl::test
