#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/state/save_data.h"
#include "tests/game/gameplay/gameplay_ads_fixture.h"

namespace bl::test {

using game::ADType;
using game::PlayerStats;
using game::SaveData;
namespace {

using AdAsked = std::optional<ADType>;

// One step through the pause menu with the ad facade: the ad each button asks for, the
// banner layout, the panels, the clock and the event each service hears.
struct PauseStep {
    const char* name;
    bool resumeAd;       // the remote switch that adds interstitials to the menus
    const char* button;  // pressed in the pause menu; null: the pause button alone
    AdAsked ad;
    bool mrec;  // the medium rectangle is on: paused, behind an ad's or the scene's loading
    bool pauseMenu;
    bool loadingScreen;
    float timeScale;
    const char* event;  // sent to both services, or null for none
};

void PrintTo(const PauseStep& s, std::ostream* os) {
    *os << s.name;
}

class PauseMenuAds : public InGameplayWithAds, public ::testing::WithParamInterface<PauseStep> {};

TEST_P(PauseMenuAds, EachButtonAsksForItsAdAndSwitchesItsPanels) {
    const PauseStep& s = GetParam();
    ads->ResumeAd = s.resumeAd;
    game.runFor(ads->adCooldown);  // game time: the next interstitial may come
    const std::size_t before = journal->events().size();
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    if (s.button) {
        ASSERT_TRUE(game.click(std::string("GameDialogues/PauseMenu/Box/") + s.button));
    }
    game.step(1);
    EXPECT_TRUE(askedFor(s.ad));
    EXPECT_EQ(mrecOnScreen(), s.mrec);
    EXPECT_TRUE(bannerOnScreen());
    EXPECT_EQ(scene.controller().Game_Elements.PauseMenu->activeSelf(), s.pauseMenu);
    EXPECT_EQ(scene.controller().Game_Elements.LoadingScreen->activeSelf(), s.loadingScreen);
    EXPECT_FLOAT_EQ(scene.timeScale(), s.timeScale);
    std::vector<std::string> sent = scene.sent(before);
    std::erase_if(sent, [](const std::string& e) { return e.find(":GP_") == std::string::npos; });
    std::vector<std::string> expected = {"cloud:GP_Game_Pause_Btn", "game:GP_Game_Pause_Btn"};
    if (s.event) {
        expected.push_back(std::string("cloud:") + s.event);
        expected.push_back(std::string("game:") + s.event);
    }
    EXPECT_EQ(sent, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, PauseMenuAds,
    ::testing::Values(
        PauseStep{"Pause", true, nullptr, std::nullopt, true, true, false, 0, nullptr},
        // The way back runs at once; the loading panel of its ad does not hold the game.
        PauseStep{"ResumeWithMenuAds", true, "ResumeButton", ADType::AdmobInterstitial2, true,
                  false, false, 1, "GP_Resume_Btn"},
        PauseStep{"ResumeWithoutMenuAds", false, "ResumeButton", std::nullopt, false, false, false,
                  1, "GP_Resume_Btn"},
        PauseStep{"MainMenuWithMenuAds", true, "MainMenuButton", ADType::Interstitial, true, true,
                  true, 1, "GP_GamePlay_To_Main_Menu_Btn"},
        PauseStep{"MainMenuWithoutMenuAds", false, "MainMenuButton", std::nullopt, true, true, true,
                  1, "GP_GamePlay_To_Main_Menu_Btn"},
        PauseStep{"RestartWithMenuAds", true, "RestartButton", ADType::Interstitial, true, true,
                  true, 1, "GP_Restart_Same_Missions_Btn"},
        PauseStep{"RestartWithoutMenuAds", false, "RestartButton", std::nullopt, true, true, true,
                  1, "GP_Restart_Same_Missions_Btn"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wrecked car's repair panel with the ad facade: what each choice asks for and switches.
struct RepairStep {
    const char* name;
    const char* button;  // pressed on the repair panel; null: the panel alone
    int coins;
    AdAsked ad;
    bool mrec;
    bool repairPanel;
    float health;
    float timeScale;
    std::vector<std::string> notices;  // on the gameplay board after the panel's own
};

void PrintTo(const RepairStep& s, std::ostream* os) {
    *os << s.name;
}

class RepairPanelAds : public InGameplayWithAds, public ::testing::WithParamInterface<RepairStep> {
  protected:
    // Drives the car into its last knock: from 10 points, a knock at 40 km/h wrecks it.
    void wreck() {
        game.runFor(1.1);  // the car's health is given 1 s after it starts
        scene.walkTo("PoliceCar/GetOutPos");
        scene.controller().EnterAfterAd();
        game.runFor(ads->adCooldown);
        car = &scene.stats();
        car->Currenthealth = 10;
        scene.moveAt(car->gameObject(), 40);
        scene.health().GotHit();
    }
    bool repairShown() { return scene.health().RepairPanel->activeSelf(); }
    PlayerStats* car = nullptr;
    GameplayEventLog events{game.engine()};
};

TEST_P(RepairPanelAds, EachChoiceAsksForItsAdAndSwitchesThePanels) {
    const RepairStep& s = GetParam();
    SaveData::Instance().setCoins(s.coins);
    wreck();
    // The panel comes a hundredth of a second after the knock, with the medium rectangle.
    EXPECT_FALSE(repairShown());
    EXPECT_FALSE(mrecOnScreen());
    game.step(1);
    ASSERT_TRUE(repairShown());
    EXPECT_TRUE(mrecOnScreen());
    EXPECT_TRUE(askedNothing());
    EXPECT_EQ(events.only("repair panel").size(), 1u);
    events.clear();
    if (s.button) {
        ASSERT_TRUE(game.click(std::string("GameDialogues/RepairPanel/Box/") + s.button));
    }
    game.step(1);
    EXPECT_TRUE(askedFor(s.ad));
    EXPECT_EQ(mrecOnScreen(), s.mrec);
    EXPECT_EQ(repairShown(), s.repairPanel);
    EXPECT_FLOAT_EQ(car->Currenthealth, s.health);
    EXPECT_FLOAT_EQ(scene.timeScale(), s.timeScale);
    EXPECT_EQ(events.lines, s.notices);
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, RepairPanelAds,
    ::testing::Values(
        RepairStep{"ThePanelAlone", nullptr, 0, std::nullopt, true, true, -5, 0, {}},
        RepairStep{"RepairForAVideo",
                   "RepairOnAddButton",
                   0,
                   ADType::Interstitial,
                   false,
                   false,
                   100,
                   1,
                   {"car repaired by video"}},
        RepairStep{"RepairForCash",
                   "RepairOnCashButton",
                   500,
                   std::nullopt,
                   true,
                   false,
                   100,
                   1,
                   {"offer clock on", "car repaired for cash"}},
        RepairStep{"TooFewCoins", "RepairOnCashButton", 499, std::nullopt, true, true, -5, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Giving up: the interstitial and the failed panel come a second later, not before.
TEST_F(RepairPanelAds, GivingUpAsksForTheInterstitialOneSecondLater) {
    wreck();
    game.step(1);
    ASSERT_TRUE(repairShown());
    events.clear();
    ASSERT_TRUE(game.click("GameDialogues/RepairPanel/Box/DamageFailButton"));
    game.runFor(0.95);
    EXPECT_TRUE(askedNothing());
    EXPECT_TRUE(repairShown());
    EXPECT_FALSE(scene.health().failPanel->activeSelf());
    game.runFor(0.1);
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_FALSE(repairShown());
    EXPECT_TRUE(scene.health().failPanel->activeSelf());
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_EQ(events.lines, std::vector<std::string>{"offer clock off"});
}

}  // namespace
}  // namespace bl::test
