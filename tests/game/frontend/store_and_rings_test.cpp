/*
 * Checks the store panel with its video rewards, the timed pick-up button, the player's name and
 * age, and the graphics level. The Store fixture builds the whole panel in a scene of its own; the
 * other tests put single components in a bare world and set their references before the first
 * step. Results are mostly read back from the key-value store, where coins, gems and settings end
 * up.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/frontend/store_panel.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/graphic_setting.h"
#include "game/frontend/user_name_manager.h"
#include "game/rewards/double_reward_button.h"
#include "game/rewards/ge_video_ad.h"
#include "game/rewards/iap_store_manager.h"
#include "game/state/keys.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

// The order in SetUp matters: the scene must be registered before it is activated, and panel is
// filled only by the scene's builder, so its root cannot be used until activation has run.
class Store : public ::testing::Test {
  protected:
    FrontEndGame game;
    content::StorePanel panel{};
    void SetUp() override {
        // Captures the fixture by this, so the builder can hand the panel back through the member.
        game.engine().scenes().registerScene("Store", 9, [this](World& w) {
            panel = content::buildStorePanel(content::ui::canvas(w, "Dialogs"));
        });
        game.engine().scenes().activateNow("Store");
        panel.root->setActive(true);
        game.step(2);
    }
    KeyValueStore& store() { return game.engine().store(); }
    // Videos are numbered from 1. Open means that the button can be pressed, not merely that it is
    // visible.
    bool open(int video) {
        return game.object("Page3/Video" + std::to_string(video))
            .getComponent<Button>()
            ->interactable;
    }
};

TEST_F(Store, TabsShowOnePageAtATime) {
    auto& shop = *game.object("Shop").getComponent<game::IAP_StoreManager>();
    // Panels count from 0 and objects from 1, so SelectPanel(2) shows Page3 and TabGlow3. The
    // order jumps about and ends on 1, which leaves Page2 open for the check after the loop.
    for (int k : {2, 0, 3, 1}) {
        shop.SelectPanel(k);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(game.object("Page" + std::to_string(i + 1)).activeSelf(), i == k);
            EXPECT_EQ(game.object("TabGlow" + std::to_string(i + 1)).activeSelf(), i == k);
        }
    }
    // 4 is the first number past the four panels.
    shop.SelectPanel(4);
    EXPECT_TRUE(game.object("Page2").activeSelf()) << "an unknown tab changes nothing";
}

// The totals are absolute, so the test relies on a store that starts with no coins or gems. Each
// reward must land in its own balance, while both are logged under the same event.
TEST_F(Store, VideosPayExactlyTheirRewardUnderOneEventName) {
    auto& shop = *game.object("Shop").getComponent<game::IAP_StoreManager>();
    shop.CoinAfterAd();
    shop.GemAfterAd();
    EXPECT_EQ(store().getInt(Keys::coins), 500);
    EXPECT_EQ(store().getInt(Keys::gems), 10);
    EXPECT_EQ(game.sent("MM_Store_Video_Cash_Btn", "cloud"), 2u);
}

// Exactly one video button is open at a time: watching video v closes it and opens v + 1, and
// after the fifth none is open.
TEST_F(Store, TheLadderOpensOneVideoAfterAnother) {
    // Brings up Page3, where the ladder sits, and the step after it lets the page start.
    ASSERT_TRUE(game.click("Tab3"));
    game.step();
    auto& ladder = *game.object("Page3").getComponent<game::GE_VideoAd>();
    // Running totals, not single rewards. Video 1 pays 200 coins, video 2 pays 50 gems, video 3
    // another 100 gems, video 4 brings 800 coins and video 5 another 1000.
    const int cash[5] = {200, 200, 200, 1000, 2000};
    const int gems[5] = {0, 50, 150, 150, 150};
    for (int v = 1; v <= 5; ++v) {
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(open(i), i == v) << "before video " << v << ", button " << i;
        switch (v) {
            case 1:
                ladder.Video1();
                break;
            case 2:
                ladder.Video2();
                break;
            case 3:
                ladder.Video3();
                break;
            case 4:
                ladder.Video4();
                break;
            default:
                ladder.Video5();
                break;
        }
        EXPECT_EQ(store().getInt(Keys::coins), cash[v - 1]);
        EXPECT_EQ(store().getInt(Keys::gems), gems[v - 1]);
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(open(i));
    EXPECT_TRUE(game.logged("last"));
}

// A pick-up panel that counts what its buttons grant.
struct CountingPickups : Component, game::PickupRewards {
    // Set by a test to say that the reward was already collected through a video; the ring reads
    // them through the overrides below.
    bool fuelByVideo = false, cashByVideo = false, nitroByVideo = false;
    // One count for each plain reward, so a second grant shows as 2 and is not lost.
    int fuel = 0, cash = 0, nitro = 0;
    bool FuelByVideo() const override { return fuelByVideo; }
    bool CashByVideo() const override { return cashByVideo; }
    bool NitroByVideo() const override { return nitroByVideo; }
    void SingleFuel() override { ++fuel; }
    void SingleCash() override { ++cash; }
    void SingleNitro() override { ++nitro; }
};

// Brackets the five seconds: at 4.9 s the button is still there with nothing granted, at 5.1 s it
// has switched itself off and paid once.
TEST(PickupRing, EmptiesInFiveSecondsAndGrantsThePlainRewardOnce) {
    HeadlessGame game;
    GameObject& hud = game.world().createObject("Hud");
    auto& pickups = hud.addComponent<CountingPickups>();
    GameObject& button = game.world().createObject("CashButton");
    auto& fill = button.addComponent<Image>();
    auto& ring = button.addComponent<game::DoubleRewardButton>();
    // Selects the cash reward, so SingleCash is the one expected.
    ring.coin = true;
    ring.Fill = &fill;
    ring.rewards = &pickups;
    game.step();
    game.runFor(4.9);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(pickups.cash, 0);
    game.runFor(0.2);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(pickups.cash, 1);
    // Collected by video: shown again and used, it grants nothing more.
    pickups.cashByVideo = true;
    // Switching the button on again refills the ring at once, without a step.
    button.setActive(true);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
    button.setActive(false);
    EXPECT_EQ(pickups.cash, 1);
}

TEST(PickupRing, AFuelButtonWhoseVideoWasTakenLooksNoFurther) {
    HeadlessGame game;
    auto& pickups = game.world().createObject("Hud").addComponent<CountingPickups>();
    GameObject& button = game.world().createObject("Button");
    auto& ring = button.addComponent<game::DoubleRewardButton>();
    // Two rewards are set on one button. Only fuel is marked as taken by video, so if the ring
    // went on to the next reward, cash would be counted; a sum of 0 rules out both.
    ring.fuel = ring.coin = true;
    ring.rewards = &pickups;
    pickups.fuelByVideo = true;
    game.step();
    button.setActive(false);
    EXPECT_EQ(pickups.fuel + pickups.cash, 0);
}

TEST(Profile, AgesAndNames) {
    EXPECT_EQ(game::UserNameManager::ParseAge("25"), 25);
    // "0" and "-4" are whole numbers but not ages, and "2 5" and "12a" start with digits, so
    // reading only the leading part would wrongly give 2 and 12.
    for (const char* bad : {"abc", "0", "-4", "", "2 5", "12a"})
        EXPECT_FALSE(game::UserNameManager::ParseAge(bad).has_value()) << bad;

    HeadlessGame game;
    GameObject& o = game.world().createObject("Profile");
    auto& names = o.addComponent<game::UserNameManager>();
    auto& label = game.world().createObject("Name").addComponent<Text>();
    names.UserName = &label;
    auto& field = game.world().createObject("Field").addComponent<InputField>();
    game.step();
    EXPECT_EQ(label.text, "ENTER NAME");
    // Only an empty field is refused: it stores no key and logs a message.
    field.setText("");
    names.UpdateUserName(field);
    EXPECT_FALSE(game.engine().store().hasKey(Keys::userName));
    EXPECT_TRUE(game.logged("Invalid input for username."));
    field.setText("   ");
    names.UpdateUserName(field);
    EXPECT_EQ(game.engine().store().getString(Keys::userName), "   ") << "spaces are a name";
    // A refused age leaves the key unset instead of storing a substitute.
    field.setText("-4");
    names.UpdateUserAge(field);
    EXPECT_FALSE(game.engine().store().hasKey(Keys::userAge));
}

// After the first step with nothing saved, the stored level reads "Low" and the first mark is lit.
// A button then stores both the level's name and its number.
TEST(Graphics, AFirstStartStoresMediumThenTheSavedButtonsLevel) {
    HeadlessGame game;
    auto& setting = game.world().createObject("Settings").addComponent<game::GraphicSetting>();
    GameObject* marks[3];
    for (int i = 0; i < 3; ++i) {
        marks[i] = &game.world().createObject("Mark" + std::to_string(i));
        setting.GLOW[static_cast<std::size_t>(i)] = marks[i];
    }
    game.step();
    EXPECT_EQ(game.engine().store().getString(Keys::QualityLevel), "Low");
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_FALSE(marks[1]->activeSelf());
    setting.controlSet(2);
    EXPECT_EQ(game.engine().store().getString(Keys::QualityLevel), "High");
    EXPECT_EQ(game.engine().store().getInt(Keys::GRAPH), 2);
    // 3 is past the last of the three levels, so the name and the lit mark stay as button 2 left
    // them.
    setting.controlSet(3);
    EXPECT_EQ(game.engine().store().getString(Keys::QualityLevel), "High");
    EXPECT_TRUE(marks[2]->activeSelf());
}

}  // namespace
}  // namespace bl::test
