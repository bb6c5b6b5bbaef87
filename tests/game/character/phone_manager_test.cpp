/*
 * Plays the in-game phone in a running scene and checks what a call leaves behind: the video asked
 * for, the player's mode, the objects in the street, the cloud events, the panel and the time
 * scale. A call first asks for the rewarded video and brings the vehicle only after the reward, so
 * the tests open the phone, call, look at the request, let game time run and then look at the
 * result. Each test starts on an open plaza, because a call is refused while the phone spot is
 * taken. The second fixture adds the offer clock and works the phone mostly by keys, since opening
 * it over an offer ends differently from opening it on the HUD.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/character/phone_manager.h"
#include "game/character/player_stats.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "tests/game/gameplay/gameplay_ads_fixture.h"

namespace bl::test {

using game::AdsManager;
using game::ADType;
using game::AutoAdWithSpin;
using game::GameController;
using game::PhoneManager;
using game::PlayerStats;
using game::VehicleMode;
namespace {

class PhoneTest : public InGameplayWithAds {
  protected:
    void SetUp() override {
        InGameplayWithAds::SetUp();
        gc = &scene.controller();
        phone = PhoneManager::instance.get();
        ASSERT_NE(phone, nullptr);
        // Out on the open plaza, where nothing stands in front of the officer.
        scene.walkTo(plaza());
    }
    // The middle of the plaza block (column 4, row 3).
    static Vector3 plaza() { return content::CityLayout::blockCentre(4, 3) + Vector3{0, 0.3f, 0}; }
    void blockTheSpot() { scene.blockPhoneSpot(); }
    // Covers the longest wait for a video on demand, the showing itself and two seconds more for
    // the reward to take effect.
    void watch() { game.runFor(AdsManager::kOnDemandRewardedWait + kShow + 2); }
    // Tells of a request still pending, so it has to be read after the call and before watch()
    // lets the video play.
    bool askedVideo() { return ads->AdYetToDisplayed && ads->AdTypeToCall == ADType::Rewarded; }
    // A running total over the whole test, not the count since the last call. Where one test makes
    // several calls, compare it with a count taken beforehand.
    std::size_t sent(const std::string& name) { return journal->countOf(name, "cloud"); }
    bool exists(const char* name) { return game.world().find(name) != nullptr; }

    GameController* gc = nullptr;
    PhoneManager* phone = nullptr;
};

// Each call as the player sees it: the video asked for, what he ends up in, what was called
// into the street, the events, and the phone put away.
TEST_F(PhoneTest, EachCallWithAndWithoutItsReward) {
    struct Case {
        const char* name;
        int product;  // -1: the helicopter
        bool rewarded;
        VehicleMode mode;
        const char* called;  // the object called into the street, or null
        const char* event;   // the vehicle's own event, or null
    };
    // Products count from zero but the names count from one: product 4 is CalledCar5 with the
    // event Car5. Motorbikes share the product numbering but start again at one in their events,
    // so product 10 is CalledBike11 with the event Bike1.
    const std::vector<Case> cases = {
        {"car 4 watched", 4, true, VehicleMode::Car, "CalledCar5", "Car5"},
        {"car 4 closed early", 4, false, VehicleMode::OnFoot, nullptr, nullptr},
        {"motorbike 10 watched", 10, true, VehicleMode::Motorbike, "CalledBike11", "Bike1"},
        {"motorbike 10 closed early", 10, false, VehicleMode::OnFoot, nullptr, nullptr},
        {"helicopter watched", -1, true, VehicleMode::Helicopter, nullptr, nullptr},
        {"helicopter closed early", -1, false, VehicleMode::OnFoot, nullptr, nullptr},
    };
    // Keep c a reference into the vector: its address less cases.data() is the index that places
    // the walk at the end of the pass. The first case ends 24 m to the negative side of the
    // plaza's middle, the sixth 56 m to the positive side, in steps of 16.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources of answers get the same setting, so the outcome doesn't depend on which of
        // them supplies the video.
        mediationAnswers->settings.closeEarly = !c.rewarded;
        networkAnswers->settings.closeEarly = !c.rewarded;
        ASSERT_TRUE(game.click("TopHud/PhoneButton"));
        EXPECT_TRUE(scene.active("Phone"));
        EXPECT_FLOAT_EQ(scene.timeScale(), 0);
        // The scene and its journal last through all six cases, so the counts are taken before the
        // call and only the difference is checked.
        const std::size_t carEvents = c.event ? sent(c.event) : 0;
        const std::size_t fromPhone = sent("Get_Car_From_Mobile");
        const std::size_t heliCalls = sent("GP_Mobile_Spawan_Helicopter");
        if (c.product < 0) {
            phone->SpawanHelicopter();
        } else {
            phone->CarClicked(c.product);
        }
        EXPECT_TRUE(askedVideo());
        watch();
        EXPECT_EQ(gc->mode, c.mode);
        if (c.called) {
            EXPECT_TRUE(exists(c.called));
        }
        if (c.event) {
            EXPECT_EQ(sent(c.event), carEvents + 1);
        }
        // The two events follow different rules. The car event needs the reward, so product 4 adds
        // one when watched and none when closed early; the helicopter event is sent for the call
        // itself and adds one either way.
        EXPECT_EQ(sent("Get_Car_From_Mobile"), fromPhone + (c.rewarded && c.product >= 0 ? 1 : 0));
        EXPECT_EQ(sent("GP_Mobile_Spawan_Helicopter"), heliCalls + (c.product < 0 ? 1 : 0));
        if (c.rewarded) {
            EXPECT_FALSE(scene.active("Phone")) << "put away after the call";
            EXPECT_FLOAT_EQ(scene.timeScale(), 1);
        }
        // The position is compared before the exit, while the helicopter is still where the call
        // put it. Each mode then has its own way out, which returns the player to his feet for the
        // next case.
        if (c.mode == VehicleMode::Helicopter) {
            const Vector3 spot = scene.object("CharPlayer/PhoneSpawn").transform().position();
            EXPECT_LT(Vector3::distance(gc->HelicopterModel->transform().position(), spot), 1.5f);
            gc->ExitFromHelicopterAfterAd();
        } else if (c.mode == VehicleMode::Car) {
            gc->ExitAfterAd();
        } else if (c.mode == VehicleMode::Motorbike) {
            gc->ExitFromMotorCycleAfterAd();
        }
        // The phone may still be up after a video closed early. It has to go before the next pass,
        // which opens it again from the HUD.
        if (scene.active("Phone")) phone->DisableWannaWatch();
        game.step(5);
        // On along the plaza, away from what was called.
        scene.walkTo(plaza() +
                     Vector3{-40 + 16.0f * static_cast<float>(&c - cases.data() + 1), 0, 0});
    }
}

TEST_F(PhoneTest, ATakenSpotShowsTheMessageForThreeSecondsAndCostsNoVideo) {
    blockTheSpot();
    ASSERT_TRUE(game.click("TopHud/PhoneButton"));
    EXPECT_FALSE(phone->CanSpawnHere());
    phone->CarClicked(0);
    EXPECT_FALSE(askedVideo());
    EXPECT_TRUE(scene.active("Phone/Screen/ChangePostion"));
    // The message must be timed by unscaled time, as the open phone holds the time scale at 0. The
    // checks at 2.9 and 3.1 seconds close in on the three seconds from both sides.
    game.runFor(2.9);
    EXPECT_TRUE(scene.active("Phone/Screen/ChangePostion"));
    game.runFor(0.2);
    EXPECT_FALSE(scene.active("Phone/Screen/ChangePostion"));
    // The helicopter goes through the same spot check as the cars, and the message that has just
    // run out comes up again.
    phone->SpawanHelicopter();
    EXPECT_FALSE(askedVideo());
    EXPECT_TRUE(scene.active("Phone/Screen/ChangePostion"));
    EXPECT_EQ(sent("GP_Mobile_Spawan_Helicopter"), 1u) << "reported in every case";
    EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
}

TEST_F(PhoneTest, TheFreeSpotCheck) {
    struct Case {
        const char* name;
        Vector3 offset;  // from the spot, in its own axes
        Vector3 size;
        bool trigger;
        bool free;
    };
    // The two walls bracket the reach of the check: 2 m ahead counts as taken, 3.5 m ahead
    // doesn't. The post stands 0.6 m to the side and leaves the centre line clear, so the check
    // must have width as well. A trigger doesn't count, even when it covers the spot.
    const std::vector<Case> cases = {
        {"nothing there", {0, 0, 0}, {0, 0, 0}, false, true},
        {"a wall 2 m ahead", {0, 1, 2}, {4, 2, 0.3f}, false, false},
        {"a wall 3.5 m ahead", {0, 1, 3.5f}, {4, 2, 0.3f}, false, true},
        {"a post on the spot", {0.6f, 1, 0}, {0.3f, 2, 0.3f}, false, false},
        {"a trigger on the spot", {0, 1, 0}, {3, 2, 3}, true, true},
    };
    const Transform& spot = scene.object("CharPlayer/PhoneSpawn").transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* thing = nullptr;
        // A zero size stands for the case without an obstacle; thing then stays null and there is
        // nothing to destroy.
        if (c.size.x > 0) {
            thing = &game.world().createObject("Thing");
            thing->transform().setPositionAndRotation(spot.transformPoint(c.offset),
                                                      spot.rotation());
            auto& box = thing->addComponent<BoxCollider>();
            box.setSize(c.size);
            box.setIsTrigger(c.trigger);
            // The physics world has to take over the new pose before CanSpawnHere() asks it what
            // is there.
            Physics::syncTransforms();
        }
        EXPECT_EQ(phone->CanSpawnHere(), c.free);
        // Destroyed at once rather than at the end of a frame, since no frame runs between cases
        // and the obstacle would otherwise still be there for the next one.
        if (thing) game.world().destroyImmediate(*thing);
        Physics::syncTransforms();
    }
}

TEST_F(PhoneTest, ACarCalledFromTheDriversSeatTakesOverAndTheOldOneStaysSwitchedOff) {
    scene.enterCar();
    game.step(5);
    auto& package = carphysics::CarPhysics::of(game.engine());
    // The old car stays in the scene after the call, so this pointer can still be read at the end.
    // The position below is a copy, to measure how far the car has moved since.
    carphysics::CarController* old = package.activePlayerVehicle();
    ASSERT_NE(old, nullptr);
    const Vector3 parked = old->transform().position();
    ASSERT_TRUE(game.click("TopHud/PhoneButton"));
    phone->CarClicked(2);
    watch();
    EXPECT_EQ(gc->mode, VehicleMode::Car);
    ASSERT_NE(package.activePlayerVehicle(), old);
    EXPECT_EQ(package.activePlayerVehicle()->gameObject().name(), "CalledCar3");
    EXPECT_FALSE(old->enabled());
    EXPECT_FALSE(old->canControl);
    EXPECT_FALSE(old->gameObject().getComponentInParent<PlayerStats>()->enabled())
        << "its damage and HUD hooks off too";
    EXPECT_LT(Vector3::distance(old->transform().position(), parked), 1.0f);
    EXPECT_EQ(sent("Car3"), 1u);
}

// The click itself must succeed in the helicopter; what is refused is the opening, so neither the
// panel nor the time scale changes.
TEST_F(PhoneTest, ThePhoneOpensOnlyOnFootOrInACar) {
    gc->EnterInHelicopterAfterAd();
    game.step(2);
    ASSERT_TRUE(game.click("TopHud/PhoneButton"));
    EXPECT_FALSE(scene.active("Phone"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
}

// The offer clock offers the phone on its free-cash panel: every step by the keys, with what
// shows, the game's speed, the offer clock and the video asked for.
class PhoneOfferTest : public PhoneTest {
  protected:
    void SetUp() override {
        PhoneTest::SetUp();
        clock = gc->getComponent<AutoAdWithSpin>();
        ASSERT_NE(clock, nullptr);
    }
    // Press and release both come before the single step, so the game gets one short press and the
    // same key can be tapped again right after.
    void tap(Key key) {
        Input& in = game.engine().input();
        in.setKey(key, true);
        in.setKey(key, false);
        game.step(1);
    }
    // The clock runs out on foot: the free-cash offer comes up.
    void offer() {
        // Leaves so little on the clock that six steps take it past zero.
        clock->SpinTimeRemaining = 0.05f;
        game.step(6);
        ASSERT_TRUE(scene.active("MissionOffers/FreeCashPanel"));
    }
    struct Seen {
        bool offerPanel, phone;
        float timeScale;
        bool clockRuns;
    };
    // Checks the four together because they change together: the offer alone runs at half speed,
    // the phone over it stops the game, and the clock stands still under both.
    void expectSeen(const Seen& s, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(scene.active("MissionOffers/FreeCashPanel"), s.offerPanel);
        EXPECT_EQ(scene.active("Phone"), s.phone);
        EXPECT_FLOAT_EQ(scene.timeScale(), s.timeScale);
        EXPECT_EQ(clock->SpinTimerIsRuning, s.clockRuns);
    }
    AutoAdWithSpin* clock = nullptr;
};

TEST_F(PhoneOfferTest, TheOffersPanelCallsTheHelicopterAndClosesWithThePhone) {
    offer();
    expectSeen({true, false, 0.5f, false}, "the offer");
    EXPECT_TRUE(scene.active("MissionOffers/FreeCashPanel/PhoneOfferButton"));
    tap(Key::P);
    expectSeen({true, true, 0, false}, "P: the phone over the offer");
    EXPECT_TRUE(phone->openedFromOffer());
    EXPECT_TRUE(scene.active("Phone/Screen/MainPage"));
    EXPECT_FALSE(askedVideo());
    tap(Key::Digit4);
    EXPECT_TRUE(askedVideo()) << "the helicopter's video";
    // Until the video's reward has put the phone away.
    for (int i = 0; i < 60 * 20 && scene.active("Phone"); ++i)
        game.step(1);
    EXPECT_EQ(gc->mode, VehicleMode::Helicopter);
    expectSeen({false, false, 1, true}, "called: both put away, the clock on again");
    // Allows for the little the clock may have run since it was set back.
    EXPECT_NEAR(clock->SpinTimeRemaining, AutoAdWithSpin::kBackSeconds, 0.05f);
    EXPECT_EQ(sent("GP_Mobile_Spawan_Helicopter"), 1u);
    EXPECT_FALSE(phone->openedFromOffer());
}

TEST_F(PhoneOfferTest, ClosingThePhoneClosesTheOfferAndSetsTheClockBack) {
    offer();
    ASSERT_TRUE(game.click("MissionOffers/FreeCashPanel/PhoneOfferButton"));
    expectSeen({true, true, 0, false}, "the phone over the offer");
    tap(Key::P);
    expectSeen({false, false, 1, true}, "P again: phone and offer closed, the clock on again");
    EXPECT_FLOAT_EQ(clock->SpinTimeRemaining, AutoAdWithSpin::kBackSeconds);
    EXPECT_FALSE(askedVideo());

    // From the HUD the phone is a panel like the others: it holds the clock, which starts
    // again at its restart when the phone is put away.
    game.runFor(5);
    tap(Key::P);
    expectSeen({false, true, 0, false}, "P: the phone from the HUD");
    EXPECT_FALSE(phone->openedFromOffer());
    tap(Key::P);
    expectSeen({false, false, 1, true}, "P again: put away");
    // A phone opened from the HUD gives the clock its restart value, whereas one opened from the
    // offer sets it to kBackSeconds, as checked above.
    EXPECT_FLOAT_EQ(clock->SpinTimeRemaining, AutoAdWithSpin::kRestartSeconds);
}

TEST_F(PhoneOfferTest, ATakenSpotSaysSoOnTheOffersPanelTooAndKeepsTheOfferUp) {
    offer();
    blockTheSpot();
    tap(Key::P);
    // The digits depend on the page shown: on the main page 1 opens the cars and 4 calls the
    // helicopter, while on the cars page 1 picks product 0.
    tap(Key::Digit1);  // the cars page
    tap(Key::Digit1);  // the first car
    EXPECT_FALSE(askedVideo());
    EXPECT_TRUE(scene.active("MissionOffers/FreeCashPanel/ChanPosInOffPan"));
    EXPECT_TRUE(scene.active("Phone/Screen/ChangePostion"));
    EXPECT_TRUE(scene.active("MissionOffers/FreeCashPanel"));
    game.runFor(2.9);
    EXPECT_TRUE(scene.active("MissionOffers/FreeCashPanel/ChanPosInOffPan"));
    game.runFor(0.2);
    EXPECT_FALSE(scene.active("MissionOffers/FreeCashPanel/ChanPosInOffPan"));
    EXPECT_TRUE(scene.active("MissionOffers/FreeCashPanel")) << "the offer waits for an answer";
    // A refused call is no answer to the offer, so the clock stays stopped even after the message
    // has gone.
    EXPECT_FALSE(clock->SpinTimerIsRuning);
}

}  // namespace
}  // namespace bl::test
