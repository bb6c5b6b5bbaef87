/*
 * Checks what a shown panel switches off and gives back when it is hidden: the sound of the
 * vehicle the player is in, and the offer clock. The vehicle test goes through the HUD's map
 * button and the map's close button, while the others switch the panel objects directly, so the
 * effect must hang on the panel's being shown and not on a button. Each check first makes sure
 * that the sound or the clock is on, then shows the panel, hides it and looks again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/character/player_stats.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/state/boat_handler.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::AutoAdWithSpin;
using game::bikeHandler;
using game::BoatHandler;
using game::HelicopterStats;
using game::PlayerStats;
using game::VehicleMode;
namespace {

class PanelGuard : public InGameplay {
  protected:
    AutoAdWithSpin* clock() { return game.world().findObjectOfType<AutoAdWithSpin>(true); }
    bool on(const char* path) { return scene.active(path); }
    // Looks at whether the component is switched on, not at whether a clip is playing. An object
    // without one counts as silent.
    bool sounding(GameObject& o) {
        auto* s = o.getComponent<AudioSource>();
        return s && s->enabled();
    }
};

// What each kind of vehicle loses while the city map is up, and gets back when it goes.
TEST_F(PanelGuard, ThePlayersVehicleIsSilentWhileAPanelIsShown) {
    struct Case {
        const char* name;
        VehicleMode mode;
    };
    const std::vector<Case> cases = {
        {"car", VehicleMode::Car},
        {"motorbike", VehicleMode::Motorbike},
        {"boat", VehicleMode::Boat},
        {"helicopter", VehicleMode::Helicopter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What goes quiet: a sound object hidden, or a sound player switched off.
        std::function<bool()> audible;
        // The checks stored here are called after the switch has ended. They refer to scene
        // objects rather than to locals of a case, so those objects must last until the end of the
        // pass.
        switch (c.mode) {
            case VehicleMode::Car: {
                scene.enterCar();
                PlayerStats& stats = scene.stats();
                // True only with both the engine sound and the siren showing, so both have to be
                // back once the map is closed.
                audible = [&stats] {
                    return stats.CarSoundPrefab->activeSelf() && stats.Siren->activeSelf();
                };
                break;
            }
            case VehicleMode::Motorbike: {
                scene.enterBike();
                GameObject& sound = *bikeHandler::instance->BikeSound;
                audible = [&sound] { return sound.activeSelf(); };
                break;
            }
            case VehicleMode::Boat: {
                // The entry is called directly instead of by walking up to the boat, so the boat
                // the officer is to board has to be set first.
                scene.officer().OutPosOfBoat =
                    scene.object("PoliceBoat1").getComponent<BoatHandler>();
                gc->EnterInBoatAfterAd();
                GameObject& boat = *gc->MyActiveBoat;
                // Switched on by hand so that the case starts from a sounding boat; the helicopter
                // below gets the same.
                boat.getComponent<AudioSource>()->setEnabled(true);
                audible = [this, &boat] { return sounding(boat); };
                break;
            }
            default: {
                scene.officer().OutPosOfHeli = gc->HelicopterModel->getComponent<HelicopterStats>();
                gc->EnterInHelicopterAfterAd();
                GameObject& heli = *gc->HelicopterModel;
                heli.getComponent<AudioSource>()->setEnabled(true);
                audible = [this, &heli] { return sounding(heli); };
                break;
            }
        }
        game.step(2);
        ASSERT_EQ(gc->mode, c.mode);
        // Without this, a vehicle that was never heard would pass the silence check below.
        ASSERT_TRUE(audible());
        ASSERT_TRUE(game.click("TopHud/MinimapHud/MinimapButton"));
        EXPECT_TRUE(on("FullMap"));
        EXPECT_FALSE(audible());
        ASSERT_TRUE(game.click("FullMap/Box/CloseMapButton"));
        game.step(1);
        EXPECT_TRUE(audible());
        // Each mode has its own exit. The player must be on foot and away from this vehicle before
        // the next case puts him into another.
        switch (c.mode) {
            case VehicleMode::Car:
                gc->ExitAfterAd();
                break;
            case VehicleMode::Motorbike:
                gc->ExitFromMotorCycleAfterAd();
                break;
            case VehicleMode::Boat:
                gc->ExitFromBoatAfterAd();
                break;
            default:
                gc->ExitFromHelicopterAfterAd();
                break;
        }
        game.step(3);
        scene.walkAway();
    }
}

TEST_F(PanelGuard, TheOfferClockStopsWhileAPanelIsShownAndRunsAgainAfter) {
    AutoAdWithSpin* offers = clock();
    ASSERT_NE(offers, nullptr);
    offers->SpinTimerIsRuning = true;
    const char* panels[] = {"Phone", "FullMap", "GameDialogues/LevelFailed"};
    for (const char* path : panels) {
        SCOPED_TRACE(path);
        offers->SpinTimerIsRuning = true;
        // No step runs between the switch and the check, so the clock has to stop and start within
        // setActive itself.
        scene.object(path).setActive(true);
        EXPECT_FALSE(offers->SpinTimerIsRuning);
        scene.object(path).setActive(false);
        EXPECT_TRUE(offers->SpinTimerIsRuning);
        // Hiding the panel doesn't resume the old count: the clock starts again from its restart
        // value.
        EXPECT_NEAR(offers->SpinTimeRemaining, AutoAdWithSpin::kRestartSeconds, 0.05f);
    }
}

// The car is left while the phone is up, so at closing the player is on foot. The sound comes back
// only if the panel remembers what it hid when it was shown, instead of asking which vehicle is in
// use now.
TEST_F(PanelGuard, ClosingAPanelRestoresWhatItSilencedEvenAfterAChangeOfVehicle) {
    scene.enterCar();
    game.step(2);
    PlayerStats& stats = scene.stats();
    scene.object("Phone").setActive(true);
    EXPECT_FALSE(stats.CarSoundPrefab->activeSelf());
    gc->ExitAfterAd();
    game.step(2);
    scene.object("Phone").setActive(false);
    EXPECT_TRUE(stats.CarSoundPrefab->activeSelf())
        << "what the panel hid comes back, whatever the player is in now";
}

}  // namespace
}  // namespace bl::test
