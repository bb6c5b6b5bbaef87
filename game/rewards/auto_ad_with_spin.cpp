/*
 * Counts down in update and, at zero, puts up a mission panel or the free-cash panel, slows the
 * game and stops its own clock. The offer then waits for one of the back methods, which restore
 * normal speed, let the car go and, outside a mission, set the clock to a new time. Mission and
 * picture choices are written to the store, so the next draw can avoid the last one. Other screens
 * stop and restart the clock through the small methods at the end.
 */
#include "game/rewards/auto_ad_with_spin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "game/state/sound_manager.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

void AutoAdWithSpin::awake() {
    GameplayEvents& board = GameplayEvents::of(engine());
    // The handler holds a reference it can test, not a bare pointer, so an event that comes after
    // this object is gone does nothing.
    bl::Ref<AutoAdWithSpin> self(this);
    subscriptions_.on<OfferClockSwitched>(board, board.offerClockSwitched,
                                          [self](const OfferClockSwitched& e) {
                                              if (self) self->SpinTimerIsRuning = e.running;
                                          });
}

void AutoAdWithSpin::onDestroy() {
    subscriptions_.clear();
}

void AutoAdWithSpin::start() {
    handler = AdsManager::Instance;
    SpinTimerIsRuning = true;
}

bool AutoAdWithSpin::playingMission() const {
    return game && game->PlayingMission;
}

std::string AutoAdWithSpin::CountdownText(float remaining) {
    // The extra second makes part seconds round up: 9.4 s left shows "00:10" and 59.5 s shows
    // "01:00". A value just below zero, possible on the last step, shows "00:00".
    const float t = remaining + 1;
    const int minutes = static_cast<int>(t / 60);
    const int seconds = static_cast<int>(std::fmod(t, 60.0f));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void AutoAdWithSpin::update() {
    // A stopped clock (an offer up, the repair panel) and a mission have no next call.
    show(ClockBox, SpinTimerIsRuning && !playingMission());
    if (!SpinTimerIsRuning) return;
    // The frame that takes the time to zero or below still returns here, so the offer comes on the
    // next frame.
    if (SpinTimeRemaining > 0) {
        if (SpinTimeRemaining < kIndicatorSeconds && !IsMission) show(AdsLoad, true);
        SpinTimeRemaining -= engine().time().deltaTime();
        if (SpinTimeTxt) SpinTimeTxt->text = CountdownText(SpinTimeRemaining);
        return;
    }
    const GameController* g = game.get();
    // IsMission limits only the car: a driver gets free cash until that offer has been made once,
    // while the other vehicles get a mission from the start.
    const bool mission =
        g && ((IsMission && g->inCar()) || g->OnBike() || g->InHelicopter() || g->InBoat());
    if (mission) {
        offerMission();
    } else {
        offerFreeCash();
    }
    show(AdsLoad, false);
    SpinTimeRemaining = 0;
    engine().time().setTimeScale(0.5f);
    // Without this the next update would find no time left and make another offer.
    SpinTimerIsRuning = false;
}

void AutoAdWithSpin::offerMission() {
    const int number = PickMission();
    bl::logInfo("RandomMissionNum1", number);
    // PickMission can hand back a stored number or -1, so the range is checked before the panel is
    // looked up.
    if (number >= 0 && number < kMissionCount)
        show(Missions[static_cast<std::size_t>(number)], true);
    if (SoundManager::instance) SoundManager::instance->callOn();
}

void AutoAdWithSpin::offerFreeCash() {
    show(FreeCashPanel, true);
    const int picture = PickOfferPicture();
    if (picture >= 0 && picture < static_cast<int>(MyOffers.size())) {
        show(MyOffers[static_cast<std::size_t>(picture)], true);
    }
    IsMission = true;
    // This ad stays up with the panel, and the ways out of it switch back to the top banner.
    if (handler) handler->ShowMediumRect();
}

// Works through the fixed list by a stored step, then draws at random. With the list 6, 10, 20, 1,
// 8, step 4 gives 8, stores step 5 and marks the list done, so the next call draws. A stored step
// outside the list goes straight to drawing.
int AutoAdWithSpin::PickMission() {
    bl::KeyValueStore& store = engine().store();
    const int step = store.getInt(Keys::MissionStep);
    const int listed = static_cast<int>(fixedMissions.size());
    int number = 0;
    if (store.getInt(Keys::FixedMissionsDone) == 0 && step >= 0 && step < listed) {
        number = fixedMissions[static_cast<std::size_t>(step)];
        store.setInt(Keys::MissionStep, step + 1);
        store.setInt(Keys::MissionRandomValue, number);
        if (step + 1 >= listed) store.setInt(Keys::FixedMissionsDone, 1);
    } else {
        // With nothing stored, -1 matches no mission, so no number is ruled out as the previous
        // one.
        const int previous = store.getInt(Keys::MissionRandomValue, -1);
        const auto fixed = [this](int n) {
            return std::find(fixedMissions.begin(), fixedMissions.end(), n) != fixedMissions.end();
        };
        // A list that covered every number would leave nothing to draw.
        if (static_cast<int>(fixedMissions.size()) + 1 >= kMissionCount) return previous;
        // The loop needs a number left to find: five fixed ones and the previous one still leave
        // at least 19 of the 25.
        do {
            number = engine().random().range(0, kMissionCount);
        } while (number == previous || fixed(number));
        store.setInt(Keys::MissionRandomValue, number);
    }
    // Written out at once, as the missions start from the stored number.
    store.flush();
    RandomMissionNum = number;
    return number;
}

int AutoAdWithSpin::PickOfferPicture() {
    bl::KeyValueStore& store = engine().store();
    // The ad-free period leaves out the last picture, number 5. At least five remain, so the loop
    // below can find one that differs from the last.
    const int pictures = store.getInt(Keys::RemoveAdsTimer) != 0 ? 5 : 6;
    const int last = store.getInt(Keys::PanelRandomValue);
    int picture = 0;
    do {
        picture = engine().random().range(0, pictures);
    } while (picture == last);
    store.setInt(Keys::PanelRandomValue, picture);
    newRandomNumber = picture;
    return picture;
}

void AutoAdWithSpin::holdPlayerVehicle(bool kinematic) {
    bl::carphysics::CarController* car =
        bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
    if (!car) return;
    // A kinematic body ignores forces, so the car stays where it is until it is let go.
    if (bl::Rigidbody* body = car->body()) body->setIsKinematic(kinematic);
}

void AutoAdWithSpin::showHud(bool shown) {
    if (!MyCanvas) return;
    // Alpha alone would leave invisible buttons that still react, so input is switched with it.
    MyCanvas->alpha = shown ? 1.0f : 0.0f;
    MyCanvas->interactable = shown;
    MyCanvas->blocksRaycasts = shown;
}

void AutoAdWithSpin::hideOfferPictures() {
    for (const bl::Ref<bl::GameObject>& picture : MyOffers)
        show(picture, false);
}

// Both fields go together: running with no time left would bring an offer on the next update.
void AutoAdWithSpin::runClock(float seconds) {
    SpinTimeRemaining = seconds;
    SpinTimerIsRuning = true;
}

// Undoes what OpenSpin did to the car, the HUD, the pause button and the coin display.
void AutoAdWithSpin::Back() {
    engine().time().setTimeScale(1);
    runClock(kBackSeconds);
    holdPlayerVehicle(false);
    show(PauseBg, true);
    show(Coin, true);
    showHud(true);
}

void AutoAdWithSpin::SimpleBack() {
    bl::logInfo("sIMPLE");
    engine().time().setTimeScale(1);
    runClock(kBackSeconds);
    show(PauseBg, true);
    show(Coin, true);
    // The on-foot controls, when the player is on foot: in a vehicle they stay away.
    if (!game || game->mode == VehicleMode::OnFoot) show(Tps, true);
    holdPlayerVehicle(false);
    hideOfferPictures();
}

// Does what SimpleBack does but leaves the clock alone, for a return into a running mission.
void AutoAdWithSpin::WhileMissionBack() {
    engine().time().setTimeScale(1);
    show(PauseBg, true);
    show(Coin, true);
    // The on-foot controls, when the player is on foot: in a vehicle they stay away.
    if (!game || game->mode == VehicleMode::OnFoot) show(Tps, true);
    holdPlayerVehicle(false);
    hideOfferPictures();
}

void AutoAdWithSpin::AfterAd() {
    show(FreeCashPanel, false);
    // The free-cash panel's MREC goes with it: left up, it would lie over the controls.
    if (handler) handler->ShowTopBannerWithMediation();
    if (playingMission()) {
        WhileMissionBack();
    } else {
        SimpleBack();
    }
}

// An active car means the player needs the HUD back, not the on-foot controls.
void AutoAdWithSpin::MissionBack() {
    if (bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle()) {
        Back();
    } else {
        SimpleBack();
    }
}

void AutoAdWithSpin::ResetspinTimer() {
    Back();
    if (handler) handler->ShowInterstitialWithLoading();
}

void AutoAdWithSpin::FreeCashPanelOff() {
    engine().time().setTimeScale(1);
    if (handler) handler->ShowAdmobInterstitial2WithLoading();
    AfterAd();
    Analytics::Log(AnalyticsEvents::GP_Free_Cash_Panel_Off_Btn);
}

// The cash depends on the reward callback. The panel stays up until then, and without an ads
// manager nothing is granted.
void AutoAdWithSpin::FreeCashOnAd() {
    engine().time().setTimeScale(1);
    if (handler) {
        bl::Ref<AutoAdWithSpin> self(this);
        handler->ShowRewardedWithLoading(
            [self] {
                if (self) self->FreeCashAfterAd();
            },
            true);
    }
    Analytics::Log(AnalyticsEvents::GP_Free_Cash_On_Ad_Btn);
}

void AutoAdWithSpin::FreeCashAfterAd() {
    show(FreeCashPanel, false);
    if (handler) handler->ShowTopBannerWithMediation();
    MissionBack();
    // Effect and coins arrive together shortly after the panel has gone. The save is looked up
    // only then, and without one no coins are added.
    invoke("FreeCash", kFreeCashDelay, [this] {
        if (CoinAddEffect) CoinAddEffect->play();
        if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + kFreeCash);
    });
}

void AutoAdWithSpin::OpenSpin() {
    show(AdsLoad, false);
    show(PauseBg, false);
    show(Coin, false);
    // The clock is left stopped at zero, so whoever restarts it has to set a new time first, as
    // Back does.
    SpinTimeRemaining = 0;
    holdPlayerVehicle(true);
    SpinTimerIsRuning = false;
    showHud(false);
}

void AutoAdWithSpin::OnLevelCompleteSpningtime() {
    engine().time().setTimeScale(1);
    runClock(kRestartSeconds);
}

// The remaining time is not kept in the end: TimerOnDisable starts again from the full 45 seconds.
void AutoAdWithSpin::TimerOnEnable() {
    if (SpinTimerIsRuning && !playingMission()) SpinTimerIsRuning = false;
}

bool AutoAdWithSpin::anyMissionPanelActive() const {
    return std::any_of(Missions.begin(), Missions.end(), [](const bl::Ref<bl::GameObject>& p) {
        // A panel that is switched on under a hidden parent does not count as up.
        return p && p->activeInHierarchy();
    });
}

void AutoAdWithSpin::TimerOnDisable() {
    const bool panelUp = anyMissionPanelActive();
    // The clock restarts only if it is stopped, no mission runs and no mission offer is waiting
    // for an answer.
    if (SpinTimerIsRuning || playingMission() || panelUp) return;
    bl::logError("TimerOnDisable", panelUp ? "True" : "False");
    runClock(kRestartSeconds);
}

// Pauses without touching the remaining time, so RemoveAdPanelClose resumes where the count
// stopped.
void AutoAdWithSpin::RemoveAdPanelOpen() {
    if (!playingMission()) SpinTimerIsRuning = false;
}

void AutoAdWithSpin::RemoveAdPanelClose() {
    if (!playingMission()) SpinTimerIsRuning = true;
}

void AutoAdWithSpin::AcceptAndDeclineMissions() {
    // Hides every panel, so it need not know which one was offered. Speed and clock are left to
    // the caller.
    for (const bl::Ref<bl::GameObject>& panel : Missions)
        show(panel, false);
}

}  // namespace game
