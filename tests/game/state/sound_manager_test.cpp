/*
 * Tests the sound manager in the main menu, then two small scripts. The manager switches between
 * music objects and survives a scene load, while a second manager brought by the new scene gives
 * way to it. HudControl hides a canvas group while it is active, and DogId keeps hold of the last
 * marker that started.
 */
#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "content/scenes/sound_manager_object.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "game/state/dog_id.h"
#include "game/state/hud_control.h"
#include "game/state/sound_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::DogId;
using game::HudControl;
using game::SoundManager;

using bl::test::HeadlessGame;

class SoundManagerTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    void SetUp() override {
        content::registerScenes(game.engine().scenes());
        // The menu is put in place at once, and the step gives its scripts a frame to start, so
        // instance is set when a test begins.
        game.engine().scenes().activateNow("MainMenu");
        game.step();
    }
};

TEST_F(SoundManagerTest, StartsWithTheMenuMusicAndSwitchesToExactlyOneTrack) {
    SoundManager* sm = SoundManager::instance.get();
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->mainMenuSound->activeSelf());
    EXPECT_TRUE(sm->mainMenuSound->getComponent<bl::AudioSource>()->isPlaying());
    sm->playGamePlaySound();
    EXPECT_TRUE(sm->gamePlaySound->activeSelf());
    EXPECT_FALSE(sm->mainMenuSound->activeSelf());
    EXPECT_FALSE(sm->GarageSound->activeSelf());
    sm->playGarageSound();
    EXPECT_TRUE(sm->GarageSound->activeSelf());
    EXPECT_FALSE(sm->gamePlaySound->activeSelf());
}

TEST_F(SoundManagerTest, LoadingTheMenuAgainKeepsTheFirstManagerAndItsMusic) {
    // A scene that brings its own sound manager and nothing that changes the music.
    game.engine().scenes().registerScene("SoundOnly", 90,
                                         [](bl::World& w) { content::buildSoundManager(w); });
    SoundManager* first = SoundManager::instance.get();
    // The garage track differs from the one a manager starts with, so the checks below can tell a
    // kept manager from a restarted one.
    first->playGarageSound();
    game.engine().scenes().loadScene("SoundOnly");
    // The frames let the load and the removal of the second manager finish before managers are
    // counted.
    game.step(3);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(game.world().findObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(first->GarageSound->activeSelf());
    EXPECT_FALSE(first->mainMenuSound->activeSelf());
}

TEST_F(SoundManagerTest, RingToneAndClick) {
    SoundManager* sm = SoundManager::instance.get();
    // Switching off must also work before the tone was ever switched on by the test.
    sm->callOff();
    EXPECT_FALSE(sm->callertune->activeSelf());
    sm->callOn();
    EXPECT_TRUE(sm->callertune->getComponent<bl::AudioSource>()->isPlaying());
    sm->callOff();
    EXPECT_FALSE(sm->callertune->activeSelf());
    sm->onButtonClickSound(sm->buttonMainSound);
    EXPECT_EQ(sm->soundSource->oneShots().size(), 1u);
}

TEST(HudControl, HidesTheCanvasWhileEnabled) {
    HeadlessGame game;
    auto& hud = game.world().createObject("Hud");
    auto& group = hud.addComponent<bl::CanvasGroup>();
    // Canvs is set inside the build, before the script goes live. No step follows, so the canvas
    // must be hidden by the time endBuild() returns.
    game.world().beginBuild();
    auto& o = game.world().createObject("Hider");
    o.addComponent<HudControl>().Canvs = &group;
    game.world().endBuild();
    EXPECT_EQ(group.alpha, 0);
    o.setActive(false);
    EXPECT_EQ(group.alpha, 1);
    // Added outside a build, so it goes live with Canvs unset, which must not crash.
    game.world().createObject("Unset").addComponent<HudControl>();
}

TEST(DogId, InstanceIsTheLastMarkerThatStarted) {
    HeadlessGame game;
    auto& a = game.world().createObject("Dog").addComponent<DogId>();
    // A marker becomes the instance when it starts, so a frame has to pass before the check.
    game.step();
    EXPECT_EQ(DogId::instance, &a);
    auto& b = game.world().createObject("Cat").addComponent<DogId>();
    b.ID = 1;
    game.step();
    EXPECT_EQ(DogId::instance, &b);
}

}  // namespace
