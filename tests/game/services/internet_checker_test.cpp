/*
 * Switches a scripted network off and on while game time runs, and checks that InternetChecker
 * freezes the game and shows its panel, then gives back the time scale that was in force. The
 * network is looked at every three seconds, so the waits are chosen to pass the next check. The
 * last tests cover the starting stock, a checker without a panel and a second checker.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/services/internet_checker.h"
#include "game/state/keys.h"
#include "tests/game/services/scripted_network.h"
#include "tests/support/headless_game.h"

namespace {

using game::InternetChecker;
namespace Keys = game::Keys;

using bl::test::HeadlessGame;

class Connectivity : public ::testing::Test {
  protected:
    HeadlessGame game;
    bl::test::ScriptedNetwork* net = nullptr;
    InternetChecker* checker = nullptr;

    void SetUp() override {
        net = &game.engine().addSystem(std::make_unique<bl::test::ScriptedNetwork>(game.engine()));
    }
    // The world owns the objects; the fixture keeps plain pointers to them. The panel is a child
    // of the checker's object, and it is linked and hidden before the first step runs.
    InternetChecker& make() {
        bl::GameObject& root = game.world().createObject("InternetChecker");
        checker = &root.addComponent<InternetChecker>();
        checker->noInternetPanel = &game.world().createObject("Panel", &root.transform());
        checker->noInternetPanel->setActive(false);
        return *checker;
    }
    float timeScale() { return game.engine().time().timeScale(); }
    bool panelUp() { return checker->noInternetPanel->activeSelf(); }
};

TEST_F(Connectivity, LosingTheNetworkFreezesWithinThreeSecondsAndRegainingItUnfreezes) {
    make();
    game.runFor(1);
    net->online = false;
    // The network goes at 1 s and this wait ends at 3.1 s, just past the check at 3 s.
    game.runFor(2.1);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(panelUp());
    net->online = true;
    // The time scale is 0 during this wait, so the checker can't rely on scaled time: it would
    // never reach the check that unfreezes the game.
    game.runFor(3.05);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(panelUp());
}

TEST_F(Connectivity, APauseStaysPausedWhileConnected) {
    make();
    game.engine().time().setTimeScale(0);
    // Ten seconds span several checks, all with the network up. None of them may touch a time
    // scale set by something else.
    game.runFor(10);
    EXPECT_EQ(timeScale(), 0.0f) << "the check never forces the game back to 1";
    game.engine().time().setTimeScale(0.5f);
    game.runFor(4);
    EXPECT_EQ(timeScale(), 0.5f);
}

TEST_F(Connectivity, ItGivesBackTheTimeScaleItFound) {
    make();
    game.engine().time().setTimeScale(0.5f);
    net->online = false;
    game.runFor(3.05);
    EXPECT_EQ(timeScale(), 0.0f);
    net->online = true;
    game.runFor(3);
    EXPECT_EQ(timeScale(), 0.5f);
}

TEST_F(Connectivity, APausedGameLosingTheNetworkIsStillPausedWhenItComesBack) {
    make();
    game.engine().time().setTimeScale(0);
    net->online = false;
    game.runFor(3.05);
    net->online = true;
    game.runFor(3);
    EXPECT_EQ(timeScale(), 0.0f);
    // The time scale is 0 before, during and after the loss, so the hidden panel is the sign that
    // the return of the network was noticed.
    EXPECT_FALSE(panelUp());
}

TEST_F(Connectivity, WhatTheGameWasGivenWhileOfflineIsWhatComesBack) {
    make();
    game.engine().time().setTimeScale(0);  // an ad's loading freeze
    net->online = false;
    game.runFor(3.05);
    game.engine().time().setTimeScale(1);  // the ad gives the game back while offline
    // The next check finds a scale of 1 while offline, keeps it as the value to give back in place
    // of the earlier 0, and freezes again.
    game.runFor(3);
    EXPECT_EQ(timeScale(), 0.0f) << "still offline: frozen again";
    net->online = true;
    game.runFor(3);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Connectivity, TheStartingStockIsGivenOncePerInstallation) {
    bl::KeyValueStore& store = game.engine().store();
    make();
    game.step();
    EXPECT_EQ(store.getInt(Keys::NOS), 2);
    EXPECT_EQ(store.getInt(Keys::JumpCar), 2);
    EXPECT_EQ(store.getInt(Keys::SpinAvail), 1);
    // OnceOne marks the stock as given. It lives in the store, so it outlasts the checker.
    EXPECT_EQ(store.getInt(Keys::OnceOne), 1);
    EXPECT_TRUE(game.engine().application().keepScreenAwake());

    // Used up, then the game starts again on the same installation.
    store.setInt(Keys::NOS, 0);
    store.setInt(Keys::SpinAvail, 0);
    // The old checker has to go first, because a second one beside it would remove itself. The
    // fixture's pointer is stale until make sets it again.
    game.world().destroy(checker->gameObject());
    game.step();
    make();
    game.step();
    EXPECT_EQ(store.getInt(Keys::NOS), 0);
    EXPECT_EQ(store.getInt(Keys::SpinAvail), 0);
}

TEST_F(Connectivity, AFreshInstallGetsTheStockOverWhateverWasStored) {
    bl::KeyValueStore& store = game.engine().store();
    store.setInt(Keys::NOS, 9);
    make();
    game.step();
    // The stock replaces the stored value: 9 becomes 2, not 11.
    EXPECT_EQ(store.getInt(Keys::NOS), 2);
}

TEST_F(Connectivity, WithoutAPanelTheGameStillFreezesAndComesBack) {
    make();
    // panelUp reads through this pointer, so this test checks the time scale alone.
    checker->noInternetPanel = nullptr;
    net->online = false;
    game.runFor(3.05);
    EXPECT_EQ(timeScale(), 0.0f);
    net->online = true;
    game.runFor(3);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Connectivity, ASecondCheckerRemovesItself) {
    InternetChecker& first = make();
    game.world().createObject("Copy").addComponent<InternetChecker>();
    game.step();
    // Both checkers are new when the step runs, and the one made first keeps the instance. The
    // whole object of the second goes, not just its component.
    EXPECT_EQ(InternetChecker::instance, &first);
    EXPECT_EQ(game.world().find("Copy"), nullptr);
}

}  // namespace
