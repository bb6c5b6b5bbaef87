/*
 * Tests the saved values of SaveData and the CashUpdate label that follows them. A setter writes
 * its key to the engine's store and calls the listeners in static lists. A label is in such a list
 * while enabled, so a change of coins reaches its text within the setter call, with no frame
 * between.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/state/cash_update.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "tests/support/headless_game.h"

namespace {

using game::CashUpdate;
namespace Keys = game::Keys;
using game::SaveData;

using bl::test::HeadlessGame;

class SaveDataTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    // Declared after game, so the engine exists when Instance() is called here.
    SaveData& data = SaveData::Instance();
    // The listeners capture locals by reference; left in the static lists, they would be called by
    // a later test after those locals are gone.
    void TearDown() override {
        SaveData::allCashUpdate.removeAll();
        SaveData::allGemsUpdate.removeAll();
        SaveData::cashWritten.removeAll();
        SaveData::gemsWritten.removeAll();
    }
};

TEST_F(SaveDataTest, FreshInstallDefaults) {
    EXPECT_EQ(data.Coins(), 0);
    EXPECT_EQ(data.Gems(), 0);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.ModeID(), 1);
    EXPECT_EQ(data.finalPlayer(), 0);
    EXPECT_EQ(SaveData::instance, &SaveData::Instance());
}

TEST_F(SaveDataTest, PropertiesWriteTheirKeysAtOnce) {
    data.setCoins(500);
    data.setGems(7);
    data.setLevel(3);
    data.setModeID(4);
    data.setfinalPlayer(5);
    // The literal names pin the saved format: ModeID is kept under playMode and finalPlayer under
    // selectedPlayer. A renamed key would no longer find the values of existing saves.
    auto& store = game.engine().store();
    EXPECT_EQ(store.getInt("coins"), 500);
    EXPECT_EQ(store.getInt("gems"), 7);
    EXPECT_EQ(store.getInt("Level"), 3);
    EXPECT_EQ(store.getInt("playMode"), 4);
    EXPECT_EQ(store.getInt("selectedPlayer"), 5);
}

TEST_F(SaveDataTest, SettingTheSameValueStillNotifiesEveryListenerOnceInOrder) {
    std::vector<int> calls;
    SaveData::allCashUpdate.add([&] { calls.push_back(1); });
    SaveData::allCashUpdate.add([&] { calls.push_back(2); });
    int gemCalls = 0;
    SaveData::allGemsUpdate.add([&] { ++gemCalls; });
    std::vector<int> written;
    SaveData::cashWritten.add([&](int coins) { written.push_back(coins); });
    data.setCoins(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    data.setCoins(250);
    EXPECT_EQ(written, (std::vector<int>{0, 250}));
    EXPECT_EQ(gemCalls, 0);
    // Starts at -1 so that a 0 proves the listener ran.
    int gemsWritten = -1;
    SaveData::gemsWritten.add([&](int gems) { gemsWritten = gems; });
    data.setGems(data.Gems());
    EXPECT_EQ(gemsWritten, 0);
    EXPECT_EQ(gemCalls, 1);
}

struct Labels {
    CashUpdate* update;
    bl::Text* cashText;
    bl::Text* gemsText;
};

Labels makeLabel(HeadlessGame& g, bool cash, bool gems) {
    // The fields are set between beginBuild() and endBuild(), so the label has its texts and flags
    // when it goes live. The gems test relies on this and reads the text without a step.
    g.world().beginBuild();
    auto& o = g.world().createObject("Wallet");
    auto& cashText = o.addComponent<bl::Text>();
    auto& gemsLabel = g.world().createObject("Gems", &o.transform());
    auto& gemsText = gemsLabel.addComponent<bl::Text>();
    auto& u = o.addComponent<CashUpdate>();
    u.CashText = &cashText;
    u.GemsText = &gemsText;
    u.cash = cash;
    u.gems = gems;
    g.world().endBuild();
    return {&u, &cashText, &gemsText};
}

TEST_F(SaveDataTest, ALabelWithBothFlagsShowsCashAndFollowsOnlyCash) {
    data.setCoins(120);
    data.setGems(9);
    Labels l = makeLabel(game, true, true);
    game.step();
    EXPECT_EQ(l.cashText->text, "120");
    EXPECT_EQ(l.gemsText->text, "");
    // With both flags set the label joins just the cash list, so the gems text stays empty
    // although 9 gems are saved.
    EXPECT_EQ(SaveData::allGemsUpdate.size(), 0u);
    data.setCoins(130);
    EXPECT_EQ(l.cashText->text, "130");
}

TEST_F(SaveDataTest, AGemsLabelShowsGems) {
    data.setGems(9);
    Labels l = makeLabel(game, false, true);
    EXPECT_EQ(l.gemsText->text, "9");
    data.setGems(10);
    EXPECT_EQ(l.gemsText->text, "10");
}

TEST_F(SaveDataTest, ALabelDisabledAndEnabledAgainHearsEachChangeOnce) {
    Labels l = makeLabel(game, true, false);
    l.update->setEnabled(false);
    l.update->setEnabled(true);
    // One entry, not two: disabling took the first one out, and enabling put one back.
    EXPECT_EQ(SaveData::allCashUpdate.size(), 1u);
    int refreshes = 0;
    SaveData::allCashUpdate.add([&] { ++refreshes; });
    data.setCoins(42);
    EXPECT_EQ(l.cashText->text, "42");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SaveDataTest, ADestroyedLabelLeavesNoListenerBehind) {
    Labels l = makeLabel(game, true, false);
    game.world().destroy(l.update->gameObject());
    game.step();
    EXPECT_EQ(SaveData::allCashUpdate.size(), 0u);
    // This call would reach the destroyed label if its listener were still in the list.
    data.setCoins(1);
}

TEST(Keys, NumberedKeysAppendTheDecimalNumber) {
    EXPECT_EQ(Keys::Day(0), "Day0");
    EXPECT_EQ(Keys::UnlockedPlayer(11), "UnlockedPlayer11");
    EXPECT_EQ(Keys::WatchVide(4), "WatchVide4");
}

}  // namespace
