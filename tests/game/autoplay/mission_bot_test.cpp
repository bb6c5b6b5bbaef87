#include "game/autoplay/mission_bot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/vehicles/helicopter_controller.h"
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
        return "";
    }

    // Plays the bot until it has the controls of its mission (or `seconds` of game time) and
    // lists the keys it pressed, a key held over several frames once.
    std::vector<Press> playUntilDriving(game::MissionBot& bot, double seconds) {
        std::vector<Press> presses;
        const std::pair<Key, const char*> keys[] = {{Key::E, "E"},
                                                    {Key::Enter, "Enter"},
                                                    {Key::Backspace, "Backspace"},
                                                    {Key::Escape, "Escape"},
                                                    {Key::R, "R"}};
        Input& input = game.engine().input();
        for (int f = 0; f < static_cast<int>(seconds * 60) && !bot.driving() && !bot.finished();
             ++f) {
            const std::string phase = bot.phaseName();
            const std::string before = showing();
            bot.think(game.engine());
            // What the bot fed for the coming frame.
            const Input::State fed = input.state();
            for (const auto& [key, name] : keys) {
                if (fed.keys[static_cast<std::size_t>(key)])
                    presses.push_back({name, phase, now(), before, mission()});
            }
            game.step(1);
        }
        return presses;
    }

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
            seen +=
                p.key + " (" + p.phase + ", " + p.showing + ") at " + std::to_string(p.at) + "\n";
        if (presses.size() != want.size()) {
            return ::testing::AssertionFailure() << want.size() << " presses wanted, got\n" << seen;
        }
        for (std::size_t i = 0; i < presses.size(); ++i) {
            const Press& p = presses[i];
            const Expected& w = want[i];
            if (p.key != w.key || p.phase != w.phase || p.showing != w.showing ||
                p.missionValue != w.missionValue) {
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

}  // namespace
}  // namespace bl::test
