/*
 * Checks one fetch from the press of the throw button through wind-up, flight and catch to the
 * pet's return, and that the button, its throw count, the ad request and the analytics events keep
 * in step. The fixture reads the pet from its controller's flags and the button from the canvas;
 * tests press, let simulated time run and compare the two. The pet still counts as following until
 * the ball is out, so its return can be checked only after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/character/dog_controller.h"
#include "game/state/keys.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "tests/game/gameplay/gameplay_ads_fixture.h"

namespace bl::test {

using game::ADType;
using game::GameController;
namespace Keys = game::Keys;
using game::dogController;
namespace {

// The gameplay scene with the ad facade and both analytics services; the officer stands on
// an open plaza-sized stretch of pavement with the first pet, Buddy.
class DogTest : public InGameplayWithAds {
  protected:
    void SetUp() override {
        InGameplayWithAds::SetUp();
        dog = scene.object("CharPlayer/PetBuddy").getComponent<dogController>();
        gc = &scene.controller();
    }
    const char* state() {
        // Following is tested first, so the fetching flag counts only once the pet has left the
        // officer; with both flags down it is on its way back.
        if (dog->isFollowingPlayer) return "follow";
        return dog->isFetchingBall ? "fetch" : "return";
    }
    bool buttonLive() {
        return scene.object("TpsCanvas/ThrowBallButton0").getComponent<Button>()->isInteractable();
    }
    bool waiting() { return scene.active("TpsCanvas/ThrowBallButton0/Wait"); }
    std::string count() { return game.label("TpsCanvas/ThrowBallButton0/BallText"); }
    bool press() { return game.click("TpsCanvas/ThrowBallButton0"); }
    bool askedInterstitial() {
        return ads->AdYetToDisplayed && ads->AdTypeToCall == ADType::AdmobInterstitial2;
    }
    std::size_t collected(const std::string& service) {
        return journal->countOf("Dog_Collect_Ball", service);
    }
    // Runs until the pet is back beside the officer (at most `seconds`).
    void untilBack(double seconds = 6) {
        // The pet still follows during the wind-up: 0.6 s after a press its state is "follow", at
        // 0.7 s "fetch". Without this first run the loop would find it beside the officer and stop
        // before the throw.
        game.runFor(0.7);
        for (double t = 0; t < seconds && !dog->isFollowingPlayer; t += kFrame)
            game.step(1);
    }
    static constexpr double kFrame = HeadlessGame::kFrameTime;

    dogController* dog = nullptr;
    GameController* gc = nullptr;
};

// One fetch as the player sees it: the pet's state, the throw button and its wait overlay,
// the count on the button, the ball in the street, and the event reported.
TEST_F(DogTest, AThrowIsFetchedAndTheButtonComesBackWithThePet) {
    struct Step {
        const char* what;
        double seconds;  // run this long after the previous step
        const char* state;
        bool live, wait, ball;
        const char* count;
        std::size_t events;
    };
    ASSERT_TRUE(press());
    const std::vector<Step> steps = {
        {"the officer winds up: no ball yet", 0.6, "follow", false, true, false, "01", 0},
        {"the ball flies and the pet runs", 0.1, "fetch", false, true, true, "01", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        game.runFor(s.seconds);
        EXPECT_STREQ(state(), s.state);
        EXPECT_EQ(buttonLive(), s.live);
        EXPECT_EQ(waiting(), s.wait);
        EXPECT_EQ(game.world().find("Ball") != nullptr, s.ball);
        EXPECT_EQ(count(), s.count);
        EXPECT_EQ(collected("cloud"), s.events);
    }
    EXPECT_TRUE(dog->dogAnimator->getBool("IsRunning"));
    // Caught: the ball is gone and the pet runs back, the button still waiting for it.
    for (int i = 0; i < 600 && dog->isFetchingBall; ++i)
        game.step(1);
    game.step(1);
    EXPECT_STREQ(state(), "return");
    EXPECT_EQ(game.world().find("Ball"), nullptr);
    EXPECT_FALSE(buttonLive());
    untilBack();
    EXPECT_STREQ(state(), "follow");
    EXPECT_TRUE(buttonLive());
    EXPECT_FALSE(waiting());
    EXPECT_EQ(collected("cloud"), 1u);
    EXPECT_EQ(collected("game"), 0u);
    EXPECT_EQ(scene.store().getInt(Keys::loadInterstitialAD, 0), 5);
}

// The label runs 02, 01, AD. Reaching AD asks for nothing by itself; the next press asks for the
// ad and restores 02 in place of a throw.
TEST_F(DogTest, TwoFreeThrowsThenAnInterstitialRefillsThem) {
    EXPECT_EQ(count(), "02");
    press();
    untilBack();
    EXPECT_EQ(count(), "01");
    EXPECT_FALSE(askedInterstitial());
    press();
    untilBack();
    EXPECT_EQ(count(), "AD");
    EXPECT_FALSE(askedInterstitial());
    press();
    EXPECT_TRUE(askedInterstitial());
    EXPECT_EQ(count(), "02");
    game.step(40);
    EXPECT_EQ(game.world().find("Ball"), nullptr) << "the refill throws nothing";
    EXPECT_STREQ(state(), "follow");
}

TEST_F(DogTest, ASecondPressWhileTheBallIsOutStartsNoSecondBall) {
    press();
    game.runFor(0.7);
    ASSERT_NE(game.world().find("Ball"), nullptr);
    // Called directly because the button is not interactable while the ball is out, and the
    // controller itself must refuse a second throw.
    dog->THROW();
    game.runFor(0.7);
    int balls = 0;
    // Objects awaiting destruction can still be listed, so they are left out. Zero is accepted
    // too, since the first ball may have been caught by now.
    for (const auto& o : game.world().objects())
        balls += o->name() == "Ball" && !o->isDestroyPending();
    EXPECT_LE(balls, 1);
}

TEST_F(DogTest, GettingIntoACarMidFetchDropsTheBallAndThePetFollowsAgain) {
    press();
    game.runFor(0.7);
    ASSERT_STREQ(state(), "fetch");
    scene.enterCar();
    game.step(2);
    EXPECT_FALSE(scene.active("CharPlayer/PetBuddy"));
    // The pet is inactive while the officer drives, so what the broken-off fetch left behind is
    // judged after the exit.
    gc->ExitAfterAd();
    game.step(2);
    EXPECT_TRUE(scene.active("CharPlayer/PetBuddy"));
    EXPECT_STREQ(state(), "follow");
    EXPECT_EQ(game.world().find("Ball"), nullptr);
    EXPECT_TRUE(buttonLive());
    EXPECT_FALSE(waiting());
}

TEST_F(DogTest, ThePetWalksOrRunsWithTheOfficersSpeed) {
    // 0.05 still stands, 0.1 walks, 2.5 sets neither flag and 4 runs. One pet goes through the
    // speeds in turn, so 2.5 after 1.5 also shows that the walking flag is cleared.
    struct Case {
        float speed;
        bool walking, running;
    };
    const std::vector<Case> cases = {
        {0, false, false},   {0.05f, false, false}, {0.1f, true, false},
        {1.5f, true, false}, {2.5f, false, false},  {4, false, true},
    };
    auto* body = scene.object("CharPlayer").getComponent<Rigidbody>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        body->setVelocity({0, 0, c.speed});
        // Called by hand straight after the speed is set, so no physics step can alter it before
        // the pet reads it.
        dog->fixedUpdate();
        EXPECT_EQ(dog->dogAnimator->getBool("IsWalking"), c.walking);
        EXPECT_EQ(dog->dogAnimator->getBool("IsRunning"), c.running);
    }
}

}  // namespace
}  // namespace bl::test
