/*
 * The cases put the player in the police car and work its controls by HUD clicks, keys and direct
 * calls on the pick-up controller, then check pedals, tank, panels, coins, nitro charges,
 * requested ads and logged events. Most follow one path: note the counters, act, check which ad
 * was asked for, let pastTheAd finish it, then check what was granted. Rewards for a rewarded
 * video must not appear before that last stage. Table cases share one scene, so each iteration
 * sets up its own state and some depend on how the previous one ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/vehicles/coll_controller.h"
#include "game/vehicles/karvo_ui_controller.h"
#include "packages/carphysics/fuel_tank.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {
namespace {

using game::Coll_Controller;
using game::Karvo_UIController;

// Scene paths, used both to look up components and as click targets. The label with the number of
// charges is a child of the nitro button, so its path is built from this one.
constexpr const char* kNitro = "VehicleHud/RccCanvas/MobileController/NitroButton";
constexpr const char* kGas = "VehicleHud/RccCanvas/MobileController/ArrowControls/Accelerate";
constexpr const char* kBrake = "VehicleHud/RccCanvas/MobileController/ArrowControls/Brake";
constexpr const char* kRefuel = "CarPickups/FuelReFillPanel/Box/RefuelButton";
constexpr const char* kGiveUp = "CarPickups/FuelReFillPanel/Box/GiveUpButton";

// The player driving the police car, with the ad facade and both analytics services.
class CarControls : public MissionsTest {
  protected:
    // Entering the car is followed by pastTheAd so that a case starts with no ad pending. The
    // pick-up controller is fetched last and checked, because the cases use it without a null
    // test.
    void SetUp() override {
        MissionsTest::SetUp();
        offers->SpinTimerIsRuning = false;  // no phone call in the middle of a case
        scene.enterCar();
        pastTheAd();
        ads->NextAdTimmer = false;  // every interstitial asked is seen, however close together
        pickups = Coll_Controller::Instance.get();
        ASSERT_NE(pickups, nullptr);
    }
    // Dereferences the component unchecked, so the path must name an object that carries one.
    Karvo_UIController& pedal(const char* path) {
        return *scene.object(path).getComponent<Karvo_UIController>();
    }
    bl::Button& button(const char* path) { return *scene.object(path).getComponent<bl::Button>(); }
    carphysics::FuelTank& tank() { return *scene.stats().Fuel; }
    // Read from the store on every call, so it reflects a change as soon as the game saves it.
    int nos() { return scene.store().getInt("NOS"); }
    Coll_Controller* pickups = nullptr;
};

// With no charge, a press asks for an ad and adds two charges instead of boosting; with charges,
// it spends one. Whether the throttle is held as well depends on the gauge, which is why the table
// varies both.
TEST_F(CarControls, ANitroPressSpendsOneChargeOrGivesTwoForAnAd) {
    struct Case {
        const char* name;
        int charges;
        float gauge;
        int chargesAfter;
        bool nitroHeld, throttleHeld, adAsked, buttonUsable;
        const char* label;
    };
    const Case cases[] = {
        {"no charge: two free for an interstitial, no boost", 0, 1, 2, false, false, true, true,
         "2"},
        {"the last charge boosts with the throttle", 1, 1, 0, true, true, false, false, "AD"},
        {"a low gauge boosts without the throttle", 3, 0.1f, 2, true, false, false, false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Karvo_UIController& nitro = pedal(kNitro);
        // The case before may have left pedals held and the button locked, so all of it is put
        // back before the click.
        nitro.isPressing = false;
        pedal(kGas).isPressing = false;
        button(kNitro).interactable = true;
        scene.store().setInt("NOS", c.charges);
        // The gauge is written to the HUD image and to the vehicle, so that the two agree
        // whichever one is read.
        nitro.NosFill->setFillAmount(c.gauge);
        scene.package().activePlayerVehicle()->setNitro(c.gauge);
        // The log keeps growing over the cases, so the press is measured as a difference.
        const std::size_t presses = logged("GP_Nos_Pressed_Btn");
        ASSERT_TRUE(game.click(kNitro));
        EXPECT_EQ(nos(), c.chargesAfter);
        EXPECT_EQ(nitro.isPressing, c.nitroHeld);
        EXPECT_EQ(pedal(kGas).isPressing, c.throttleHeld);
        EXPECT_EQ(asked(ADType::AdmobInterstitial2), c.adAsked);
        EXPECT_EQ(button(kNitro).interactable, c.buttonUsable);
        // The label shows the charges left and changes to AD at zero: one charge minus this press
        // gives AD, three minus one gives 2.
        EXPECT_EQ(game.label(std::string(kNitro) + "/NOSValue"), c.label);
        EXPECT_EQ(logged("GP_Nos_Pressed_Btn"), presses + 2) << "one to each service";
        pastTheAd();
    }
    // The low gauge lets the nitro go on the next frame.
    game.step(1);
    EXPECT_FALSE(pedal(kNitro).isPressing);
}

// Follows a single press through its whole life: boost, drain, release at the low mark, then a
// locked button for three seconds.
TEST_F(CarControls, TheNitroHoldsUntilItsGaugeRunsLowAndTheButtonComesBackThreeSecondsLater) {
    scene.store().setInt("NOS", 2);
    Karvo_UIController& nitro = pedal(kNitro);
    ASSERT_TRUE(game.click(kNitro));
    game.runFor(0.5);
    EXPECT_TRUE(nitro.isPressing);
    EXPECT_TRUE(scene.package().activePlayerVehicle()->nitroActive());
    EXPECT_GT(scene.package().playerInputs(game.engine()).nitro, 0.99f);
    EXPECT_GT(scene.package().playerInputs(game.engine()).throttle, 0.99f) << "nitro presses gas";
    // The gauge drains while held; the pedals let go once it is down to 0.2.
    int guard = 0;
    // The guard ends the wait after 1000 steps, so a gauge that never drains fails the checks
    // below rather than hanging the run.
    while (nitro.NosFill->fillAmount() > Karvo_UIController::kLowNitro && guard++ < 1000)
        game.step(1);
    // One more frame lets the pedals react to a gauge that has only just reached the mark.
    game.step(1);
    EXPECT_FALSE(nitro.isPressing);
    EXPECT_FALSE(pedal(kGas).isPressing);
    EXPECT_FALSE(button(kNitro).interactable);
    game.runFor(2.9);
    EXPECT_FALSE(button(kNitro).interactable) << "not before 3 s";
    // 2.9 s and then 0.15 s more put the return of the button between 2.9 and about 3.05 s after
    // the release.
    game.runFor(0.15);
    EXPECT_TRUE(button(kNitro).interactable);
    // Two charges less the single press; neither the drain nor the wait spends another.
    EXPECT_EQ(nos(), 1);
}

TEST_F(CarControls, LeftShiftPressesTheNitroButtonAndNoLongerBoostsOnItsOwn) {
    scene.store().setInt("NOS", 1);
    game.engine().input().setKey(Key::LeftShift, true);
    game.step(1);
    game.engine().input().setKey(Key::LeftShift, false);
    game.step(1);
    EXPECT_EQ(nos(), 0);
    EXPECT_TRUE(pedal(kNitro).isPressing);
    // Held down with no charge pressed, the key feeds no nitro of its own.
    pedal(kNitro).isPressing = false;
    // The flag was cleared by hand so that the first press no longer boosts; any nitro read below
    // could then only come from the key.
    game.runFor(0.5);
    game.engine().input().setKey(Key::LeftShift, true);
    game.runFor(0.3);
    // Read while the key is still down, since a reading after its release would prove nothing.
    EXPECT_FLOAT_EQ(scene.package().playerInputs(game.engine()).nitro, 0);
    game.engine().input().setKey(Key::LeftShift, false);
}

TEST_F(CarControls, APedalWhoseButtonIsLockedDropsAtOnce) {
    Karvo_UIController& gas = pedal(kGas);
    gas.isPressing = true;
    game.runFor(0.3);
    EXPECT_FLOAT_EQ(gas.input, 1);
    // The pedal is given a button of its own to lock. The test first lets the input reach 1, so
    // the drop to 0 within a single step is a real change.
    bl::Button& lock = scene.object(kGas).addComponent<bl::Button>();
    gas.button = &lock;
    lock.interactable = false;
    game.step(1);
    EXPECT_FLOAT_EQ(gas.input, 0);
    EXPECT_FALSE(gas.isPressing);
}

TEST_F(CarControls, TheBrakePedalAndTheBrakeKeyLightTheBrakeLights) {
    // Lit means any emission colour other than black on the body's material, so the test does not
    // depend on the exact shade.
    auto lit = [&] {
        return scene.stats().myBody->material().getColor("_EmissionColor") != Color::black();
    };
    EXPECT_FALSE(lit());
    UiSystem& ui = game.engine().ui();
    ASSERT_TRUE(ui.press(scene.object(kBrake)));
    // The lights are checked one frame after each change of input. The pedal is released and the
    // lights seen dark before the axis is tried, so each way is proved by itself.
    game.step(1);
    EXPECT_TRUE(lit());
    ui.release(scene.object(kBrake));
    game.step(1);
    EXPECT_FALSE(lit());
    game.engine().input().setAxis("Vertical", -1);
    game.step(1);
    EXPECT_TRUE(lit());
    game.engine().input().setAxis("Vertical", 0);
    game.step(1);
    EXPECT_FALSE(lit());
}

TEST_F(CarControls, TheFuelGaugeFollowsTheTankAndTheCarStopsWhenItIsDry) {
    EXPECT_NEAR(pickups->FuelFillImage->fillAmount(), 1, 0.01f);
    // Here capacity is the fuel left and initialCapacity the size of the tank; half of it should
    // read 0.5 on the gauge.
    tank().capacity = tank().initialCapacity() / 2;
    game.step(1);
    EXPECT_NEAR(pickups->FuelFillImage->fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(scene.active("CarPickups/FuelReFillPanel"));

    // A trace of fuel rather than zero, so that it is the running engine that empties the tank and
    // sets off the stop.
    tank().capacity = 0.001f;
    game.step(2);
    EXPECT_FLOAT_EQ(tank().capacity, 0);
    EXPECT_FALSE(scene.car().engineRunning);
    EXPECT_FLOAT_EQ(pickups->FuelFillImage->fillAmount(), 0);
    EXPECT_TRUE(scene.active("CarPickups/FuelReFillPanel"));
    // The game clock stands still while the panel waits for a choice.
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_FALSE(scene.stats().CarSoundPrefab->activeSelf()) << "the engine's hum stops";
    EXPECT_TRUE(ads->ShowingMediumRectNow);
}

TEST_F(CarControls, TheFuelPanelsTwoWays) {
    struct Case {
        const char* name;
        const char* press;
        bool engine, failPanel, panelAgainBeforeLeaving;
        float scale;
        const char* event;
        ADType ad;
    };
    // The order matters. Giving up keeps the panel away until the car is left, so a case placed
    // after it could not raise the panel again; refuelling leaves the way open for the next one.
    const Case cases[] = {
        {"refuel", kRefuel, true, false, true, 1, "GP_Car_Fuel_Addition_Btn", ADType::Interstitial},
        {"give up", kGiveUp, false, true, false, 0, "", ADType::Interstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tank().capacity = 0.001f;
        game.step(2);
        ASSERT_TRUE(scene.active("CarPickups/FuelReFillPanel"));
        ASSERT_TRUE(game.click(c.press));
        EXPECT_FALSE(scene.active("CarPickups/FuelReFillPanel"));
        EXPECT_TRUE(asked(c.ad));
        EXPECT_EQ(scene.car().engineRunning, c.engine);
        EXPECT_EQ(scene.health().failPanel->activeInHierarchy(), c.failPanel);
        // The failed panel keeps the engine's hum off while it shows.
        EXPECT_EQ(scene.stats().CarSoundPrefab->activeSelf(), !c.failPanel);
        // An empty event name means that no log entry is checked for this case.
        if (c.event[0]) {
            EXPECT_EQ(logged(c.event), 2u);
        }
        if (c.engine) {
            // The refill sets 100 whatever the tank's size. Against 60 that would be a ratio of
            // about 1.67, yet the gauge is expected to stop at 1.
            EXPECT_FLOAT_EQ(tank().capacity, 100) << "full, above the tank's own 60";
            EXPECT_TRUE(scene.car().canControl);
            game.step(1);
            EXPECT_FLOAT_EQ(pickups->FuelFillImage->fillAmount(), 1);
        }
        pastTheAd(c.scale);
        // Dry again in the same drive: only a refilled tank raises the panel again.
        tank().capacity = 0;
        game.step(2);
        EXPECT_EQ(scene.active("CarPickups/FuelReFillPanel"), c.panelAgainBeforeLeaving);
        if (c.panelAgainBeforeLeaving) {
            // Closes the panel and fills the tank, so that the next case starts from a running
            // car.
            ASSERT_TRUE(game.click(kRefuel));
        }
        pastTheAd();
    }
}

// OnetimeFill is the latch behind this: set on giving up, it holds the panel back although the
// tank is still dry, and leaving the car clears it.
TEST_F(CarControls, AfterGivingUpTheFuelPanelStaysAwayUntilTheCarIsLeft) {
    tank().capacity = 0.001f;
    game.step(2);
    ASSERT_TRUE(game.click(kGiveUp));
    EXPECT_TRUE(pickups->OnetimeFill);
    // The fail panel is put away by hand, so that it is the latch and not an open panel that is
    // seen to keep the fuel panel closed.
    scene.health().failPanel->setActive(false);
    game.step(5);
    EXPECT_FALSE(scene.active("CarPickups/FuelReFillPanel"));
    scene.car().getComponent<Rigidbody>()->setVelocity({});
    gc->ExitAfterAd();
    EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
    EXPECT_FALSE(pickups->OnetimeFill) << "the next drive may raise it again";
}

// A popup left alone grants its single reward when its time runs out; taken by click or by G, it
// asks for an ad and grants the larger one once the ad is done. Cash gives 50 or 100, nitro 1 or
// 2, fuel 20 more or a full tank.
TEST_F(CarControls, PickUpPopupsGrantTheirDoubledRewardForAVideoOrTheSingleOneWhenTheyClose) {
    struct Case {
        const char* name;
        const char* popup;
        bool byVideo;
        bool byKey;  // G takes the doubled reward, as a click does
        int coins, nos;
        // Fuel added to the 30 each case starts with, so 20 means about 50 in the end. A negative
        // value selects the other check, a tank at 100.
        float fuel;
        const char* event;
        // Looked at only when byVideo is set, so the empty value in the other rows has no effect.
        ADType ad;
    };
    const Case cases[] = {
        {"cash left alone", "CoinPopup", false, false, 50, 0, 0, "", {}},
        {"cash by video", "CoinPopup", true, false, 100, 0, 0, "GP_Coin_Addition_Btn",
         ADType::Rewarded},
        {"cash by video, G", "CoinPopup", true, true, 100, 0, 0, "GP_Coin_Addition_Btn",
         ADType::Rewarded},
        {"nitro left alone", "NosPopup", false, false, 0, 1, 0, "", {}},
        {"nitro by video", "NosPopup", true, false, 0, 2, 0, "GP_Nos_Addition_Btn",
         ADType::Rewarded},
        {"nitro by video, G", "NosPopup", true, true, 0, 2, 0, "GP_Nos_Addition_Btn",
         ADType::Rewarded},
        {"fuel left alone", "FuelPopup", false, false, 0, 0, 20, "", {}},
        {"fuel by video: a full tank", "FuelPopup", true, false, 0, 0, -1,
         "GP_Car_Fuel_Addition_Btn", ADType::Interstitial},
        {"fuel by video, G", "FuelPopup", true, true, 0, 0, -1, "GP_Car_Fuel_Addition_Btn",
         ADType::Interstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tank().capacity = 30;
        // Rewards pile up from case to case, so the starting amounts are taken anew each time.
        const int coins0 = coins(), nos0 = nos();
        const std::string popup = std::string("CarPickups/Popups/") + c.popup;
        // As the pick-up in the street opens it.
        const std::string kind = c.popup;
        if (kind == "CoinPopup") pickups->CoinPanel();
        if (kind == "NosPopup") pickups->NosPanel();
        if (kind == "FuelPopup") pickups->FuelPanel();
        EXPECT_TRUE(scene.active(popup));
        // Rows without a video have no event name, so there is nothing to count for them.
        const std::size_t events0 = c.byVideo ? logged(c.event) : 0;
        if (c.byVideo && c.byKey) {
            game.engine().input().setKey(Key::G, true);
            game.step(1);
            game.engine().input().setKey(Key::G, false);
        } else if (c.byVideo) {
            ASSERT_TRUE(game.click(popup));
        }
        if (c.byVideo) {
            EXPECT_TRUE(asked(c.ad));
            EXPECT_EQ(logged(c.event) - events0, 2u) << "one to each service";
            // Fuel comes with an interstitial instead, so this check of nothing granted early
            // covers cash and nitro only.
            if (c.ad == ADType::Rewarded) {
                EXPECT_EQ(coins(), coins0) << "asking is not earning";
                EXPECT_EQ(nos(), nos0);
            }
            pastTheAd();
            EXPECT_FALSE(scene.active(popup));
        } else {
            game.runFor(4.9);
            EXPECT_TRUE(scene.active(popup)) << "the ring has not run out";
            EXPECT_EQ(coins(), coins0);
            // 4.9 s and then 0.15 s more place the closing of the popup around the five-second
            // mark.
            game.runFor(0.15);
            EXPECT_FALSE(scene.active(popup));
        }
        game.step(1);
        EXPECT_EQ(coins() - coins0, c.coins);
        EXPECT_EQ(nos() - nos0, c.nos);
        if (c.fuel >= 0) {
            // The tolerance of 0.5 leaves room for fuel burnt while the popup is up. Cash and
            // nitro rows pass through here with 0 and so confirm that the tank is left alone.
            EXPECT_NEAR(tank().capacity, 30 + c.fuel, 0.5f);
        } else {
            EXPECT_NEAR(tank().capacity, 100, 0.5f);
        }
    }
}

// Opening a second popup closes the first as if its time had run out, so the player does not lose
// the reward.
TEST_F(CarControls, OnlyOnePopupShowsAtATime) {
    pickups->CoinPanel();
    pickups->NosPanel();
    EXPECT_FALSE(scene.active("CarPickups/Popups/CoinPopup"));
    EXPECT_TRUE(scene.active("CarPickups/Popups/NosPopup"));
    // The cash popup put away by another grants its single reward as it goes.
    EXPECT_EQ(coins(), 50);
}

// Both calls pay 200 once their video is over, and nothing before. They differ in logging: only
// the phone's entry records the button event, once for each of the two services.
TEST_F(CarControls, FreeCashVideos) {
    const int coins0 = coins();
    pickups->FreeCashOnAd();
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_EQ(logged("GP_Free_Cash_On_Phone_Btn"), 0u);
    EXPECT_EQ(coins(), coins0);
    pastTheAd();
    EXPECT_EQ(coins(), coins0 + 200);
    pickups->FreeCashOnpHONE();
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_EQ(logged("GP_Free_Cash_On_Phone_Btn"), 2u);
    pastTheAd();
    EXPECT_EQ(coins(), coins0 + 400);
}

// The phone's FREE CASH button by keyboard, from the driver's seat: P opens the phone, 5 asks
// for a video and logs the press to both services; the cash comes with the video, and the
// phone goes away.
TEST_F(CarControls, ThePhonesFreeCashButtonPaysForAVideoByKeyboard) {
    // One step with the key down and one after its release, so the game sees both edges and the
    // next tap counts as a new press.
    const auto tap = [this](Key key) {
        game.engine().input().setKey(key, true);
        game.step(1);
        game.engine().input().setKey(key, false);
        game.step(1);
    };
    const int coins0 = coins();
    tap(Key::P);
    ASSERT_TRUE(scene.active("Phone"));
    EXPECT_TRUE(scene.active("Phone/Screen/MainPage/Page5"));
    EXPECT_EQ(game.label("Phone/Screen/MainPage/Page5/Label"), "FREE CASH");
    tap(Key::Digit5);
    EXPECT_TRUE(asked(ADType::Rewarded));
    // Naming a service counts its entries alone, which proves one each; a plain total of two could
    // also be one service logging twice.
    EXPECT_EQ(logged("GP_Free_Cash_On_Phone_Btn", "cloud"), 1u);
    EXPECT_EQ(logged("GP_Free_Cash_On_Phone_Btn", "game"), 1u);
    EXPECT_EQ(coins(), coins0) << "not before the video";
    pastTheAd();
    EXPECT_EQ(coins(), coins0 + Coll_Controller::kFreeCash);
    EXPECT_FALSE(scene.active("Phone"));
    // Using the phone must not take the player out of the car.
    EXPECT_TRUE(gc->inCar());
}

}  // namespace
}  // namespace bl::test
