/*
 * Drives the garage screen from one index, `current`, into Players. GetPlayerInfo redraws the
 * models, buttons and prices from that index and the saved ownership, so code that changes either
 * calls it afterwards. start picks the first index from the store, browseTo moves it, and
 * buyPlayer and UnlockCar both finish in unlock, which saves the ownership. update only eases the
 * stat bars and the camera, frame by frame.
 */
#include "game/frontend/player_selection.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/front_end_sound.h"
#include "game/frontend/load_scene.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "game/state/sound_manager.h"

namespace game {

bl::Ref<PlayerSelection> PlayerSelection::instance;

namespace {

template <class T>
void showWidget(const bl::Ref<T>& w, bool on) {
    // Widgets and panels are optional: an unset reference is skipped, so a scene can leave some
    // out.
    if (w) w->gameObject().setActive(on);
}

void moveRig(int index) {
    if (auto rig = CameraLerpBetweenTargets::instance) rig->MoveToTarget(index);
}

}  // namespace

std::string PlayerSelection::VideoProgress(int watched, int needed) {
    return std::to_string(watched) + " / " + std::to_string(needed);
}

// 80.0 gives "80" and 7.5 gives "7.5". The 1e9 limit keeps the cast well inside long long; larger
// values go through the stream, where 2e9 comes out as "2e+09".
std::string PlayerSelection::StatText(float value) {
    if (std::floor(value) == value && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out << value;
    return out.str();
}

bl::KeyValueStore& PlayerSelection::store() const {
    return engine().store();
}

// Null when `current` is outside the list, which includes an empty list, so callers test the
// result. The pointer goes into Players itself and lasts only until that vector is resized.
PlayerAttributes* PlayerSelection::shown() {
    if (current < 0 || current >= static_cast<int>(Players.size())) return nullptr;
    return &Players[static_cast<std::size_t>(current)];
}

void PlayerSelection::awake() {
    instance = this;
}

void PlayerSelection::onDestroy() {
    // Clears the slot only if it still points here, so a newer garage that took it in its awake
    // keeps it.
    if (instance.get() == this) instance = nullptr;
}

void PlayerSelection::start() {
    show(Garage, true);
    bl::logInfo(store().getString(Keys::userName, "ENTER NAME"));
    handler = AdsManager::Instance;
    // The easing in update scales with the time scale, so a scale of 0 left from a pause would
    // freeze the bars and the camera.
    engine().time().setTimeScale(1);
    engine().audio().setPaused(false);
    const int last = static_cast<int>(Players.size()) - 1;
    // The flag works once: it opens the garage at the vehicle stored by rememberAttempt and is
    // cleared, so the next start goes back to the last one browsed to.
    if (store().getInt(Keys::NewlyUnlocked, 0) == 1) {
        current = store().getInt(Keys::LastUnlockedPlayer, 0);
        store().setInt(Keys::NewlyUnlocked, 0);
    } else {
        current = store().getInt(Keys::LastSelectedPlayer, 0);
    }
    // A saved index from an older garage (or a damaged save) falls back to the first vehicle.
    if (current < 0 || current > last) current = 0;
    GetPlayerInfo();
    moveRig(current);

    const int reward = store().getInt(Keys::RewardUnlock, 0);
    // The bound on `last` comes before the index into Players, as a shorter list may not reach the
    // saved number.
    if ((reward == 11 || reward == 1 || reward == 4) && reward <= last) {
        const PlayerAttributes& p = Players[static_cast<std::size_t>(reward)];
        if (store().getString(Keys::UnlockedPlayer(p.playerID), "") == Keys::Purchased) {
            bl::logError("UnlockedPlayer");
            current = reward;
            moveRig(current);
            GetPlayerInfo();
            // Moving the number on by one gives 12, 2 or 5, none of which passes the test above,
            // so this jump does not repeat on the next start.
            store().setInt(Keys::RewardUnlock, reward + 1);
        }
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->playGarageSound();
}

// Redraws the screen for `current`. The price widgets are set first by the way of unlocking, then
// corrected by ownership, so the order of the two parts matters.
void PlayerSelection::GetPlayerInfo() {
    for (std::size_t i = 0; i < Players.size(); ++i)
        show(Players[i].PlayerObject, static_cast<int>(i) == current);
    PlayerAttributes* p = shown();
    if (!p) return;
    Selection_Elements& ui = Selection_UI;
    // Shows one currency icon and hides the others: 0 goes with coins, 1 with gems.
    auto currency = [&](int icon) {
        for (std::size_t i = 0; i < ui.Currency.size(); ++i)
            showWidget(ui.Currency[i], static_cast<int>(i) == icon);
    };
    // Coins come before gems and gems before videos, so the video offer appears only when neither
    // currency is set.
    const bool video =
        !p->UnlockThroughCoins && !p->UnlockThroughGems && p->UnlockThroughWatchVideo;
    if (p->UnlockThroughCoins) {
        showWidget(ui.BuyButton, true);
        currency(0);
    } else if (p->UnlockThroughGems) {
        showWidget(ui.BuyButton, true);
        currency(1);
    } else if (p->UnlockThroughWatchVideo) {
        showWidget(ui.BuyButton, false);
        if (BuyBtntext) BuyBtntext->text = std::to_string(p->VideosToUnlock);
    } else {
        showWidget(ui.BuyButton, false);
    }
    showWidget(ui.buywithWatchVideo, video);
    if (ui.playerPrice) ui.playerPrice->text = std::to_string(p->CoinsPrice);
    if (video) {
        const int watched = store().getInt(Keys::WatchVide(p->playerID), 0);
        // Replaces the plain count set above with the progress: 2 watched of 5 reads "2 / 5".
        if (BuyBtntext) BuyBtntext->text = VideoProgress(watched, p->VideosToUnlock);
        showWidget(ui.buywithWatchVideo, true);
    }
    // The first vehicle's lock is scene data; every other one follows the saved ownership.
    for (std::size_t i = 1; i < Players.size(); ++i) {
        // This has to run before p->Locked is read below, because p points into the same list and
        // may be one of the entries refreshed here.
        Players[i].Locked =
            store().getString(Keys::UnlockedPlayer(Players[i].playerID), "") != Keys::Purchased;
    }
    if (p->Locked) {
        showWidget(ui.PlayBtn, false);
        // A vehicle unlocked by videos has no price to show.
        show(ui.priceObject, !video);
        if (ifCustomization) show(ui.customizedButton, false);
    } else {
        showWidget(ui.PlayBtn, true);
        // Hides the buy controls again, since the branches above turn them on without looking at
        // ownership.
        showWidget(ui.BuyButton, false);
        showWidget(ui.buywithWatchVideo, false);
        show(ui.priceObject, false);
        if (ifCustomization) show(ui.customizedButton, true);
    }
    // The arrows vanish at the ends of the list; with a single vehicle both are hidden.
    show(ui.PrevBtn, current != 0);
    show(ui.NextBtn, current != static_cast<int>(Players.size()) - 1);
}

void PlayerSelection::update() {
    PlayerAttributes* p = shown();
    if (p) {
        // The share of the remaining gap covered in each frame. At time scale 1 it is 0.3, so a
        // bar at 0 with a value of 80 goes to 0.24, then 0.408, and on towards 0.8.
        const float k = std::clamp(engine().time().timeScale() * 0.3f, 0.0f, 1.0f);
        auto bar = [k](const bl::Ref<bl::Image>& image, int value) {
            if (!image) return;
            const float target = static_cast<float>(value) / 100;
            image->setFillAmount(image->fillAmount() + (target - image->fillAmount()) * k);
        };
        bar(Selection_UI.Speed_Bar, p->Speed);
        bar(Selection_UI.Handling_Bar, p->Health);
        bar(Selection_UI.Acceleration_Bar, p->Acceleration);
        bar(Selection_UI.NITRO, p->Nitro);
        auto text = [](const bl::Ref<bl::Text>& t, float value) {
            if (t) t->text = StatText(value);
        };
        text(Selection_UI.Speed_text, p->Speed_stat);
        text(Selection_UI.Handling_text, p->Health_stat);
        text(Selection_UI.Acceleration_text, p->Acceleration_stat);
        text(Selection_UI.NITRO_text, p->Nitro_stat);
    }
    if (defaultPosition && mainCamera && cameraDefaultPosition) {
        // At time scale 1 the camera covers half of the remaining way in each frame; at 0 it stays
        // put.
        const float k = std::clamp(engine().time().timeScale() * 0.5f, 0.0f, 1.0f);
        bl::Transform& cam = mainCamera->transform();
        const bl::Transform& to = cameraDefaultPosition->transform();
        cam.setPositionAndRotation(bl::Vector3::lerp(cam.position(), to.position(), k),
                                   bl::Quaternion::slerp(cam.rotation(), to.rotation(), k));
    }
}

void PlayerSelection::browseTo(int index) {
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a low bound
    // no greater than the high one.
    current = std::clamp(index, 0, std::max(0, static_cast<int>(Players.size()) - 1));
    moveRig(current);
    store().setInt(Keys::LastSelectedPlayer, current);
    GetPlayerInfo();
    FrontEndSound::Click();
}

// At the first vehicle the press does nothing at all: no click sound, no save and no event.
void PlayerSelection::Previous() {
    if (current <= 0) return;
    browseTo(current - 1);
    Analytics::Log(AnalyticsEvents::PS_Previous_Vehicle_Btn);
}

void PlayerSelection::Next() {
    // With an empty list the right side is -1, so this returns as well.
    if (current >= static_cast<int>(Players.size()) - 1) return;
    browseTo(current + 1);
    Analytics::Log(AnalyticsEvents::PS_Next_Vehicle_Btn);
}

// Makes the next start open at this vehicle. It is called after a purchase and also after a
// refused one, so the player comes back to the vehicle they wanted.
void PlayerSelection::rememberAttempt() {
    store().setInt(Keys::NewlyUnlocked, 1);
    store().setInt(Keys::LastUnlockedPlayer, current);
}

// Ownership is saved before the redraw because GetPlayerInfo works out Locked from the store. The
// first vehicle is left out of that pass, so its flag is cleared here by hand.
void PlayerSelection::unlock(PlayerAttributes& p) {
    store().setString(Keys::UnlockedPlayer(p.playerID), Keys::Purchased);
    p.Locked = false;
    GetPlayerInfo();
    FrontEndSound::Click();
    rememberAttempt();
}

// Takes the price and unlocks the vehicle on show; an owned one is left alone, so it cannot be
// paid for twice. CoinsPrice is the price in either currency.
void PlayerSelection::buyPlayer() {
    PlayerAttributes* p = shown();
    if (!p || !p->Locked) return;
    SaveData& data = SaveData::Instance();
    if (p->UnlockThroughCoins) {
        // An exact balance is enough: 500 coins against a price of 500 leaves 0.
        if (data.Coins() < p->CoinsPrice) {
            show(InsufficientCashPanel, true);
            ShowMedB();
            rememberAttempt();
            return;
        }
        data.setCoins(data.Coins() - p->CoinsPrice);
    } else if (p->UnlockThroughGems) {
        if (data.Gems() < p->CoinsPrice) {
            show(Selection_UI.NotEnoughCurrency, true);
            // The gems notice closes by itself after kPopUpSeconds; the cash panel above gets no
            // such timer.
            invoke("PopUpClose", kPopUpSeconds, &PlayerSelection::PopUpClose);
            rememberAttempt();
            return;
        }
        data.setGems(data.Gems() - p->CoinsPrice);
    } else {
        // With no currency set there is nothing to charge, so only the vehicle is remembered.
        rememberAttempt();
        return;
    }
    unlock(*p);
}

void PlayerSelection::WatchVideoToUnlockCar() {
    if (handler) {
        // The reward goes to the vehicle shown when the video was asked for.
        bl::Ref<PlayerSelection> self(this);
        const int vehicle = current;
        handler->ShowRewardedWithLoading(
            [self, vehicle] {
                // The callback can run after the garage has gone, so the reference is tested
                // before use.
                if (!self) return;
                self->current = vehicle;
                self->UnlockCar();
            },
            true);
    }
    Analytics::Log(AnalyticsEvents::PS_Watch_Video_To_Unlock_Car_Btn);
}

// Counts one more watched video for the vehicle on show and saves it before deciding. With 5
// needed, a saved 3 becomes 4 and the redraw shows "4 / 5"; the next call makes 5 and unlocks.
void PlayerSelection::UnlockCar() {
    PlayerAttributes* p = shown();
    if (!p) return;
    const std::string key = Keys::WatchVide(p->playerID);
    const int watched = store().getInt(key, 0) + 1;
    store().setInt(key, watched);
    if (watched < p->VideosToUnlock) {
        bl::logInfo("Carlocked");
        GetPlayerInfo();
    } else {
        bl::logInfo("CarUnlock");
        unlock(*p);
    }
}

// Unlike the vehicle video, this reward is not tied to a vehicle, so no index is kept for the
// callback.
void PlayerSelection::WatchVIdeo() {
    if (!handler) return;
    bl::Ref<PlayerSelection> self(this);
    handler->ShowRewardedWithLoading(
        [self] {
            if (self) self->RewGrant();
        },
        true);
}

void PlayerSelection::RewGrant() {
    SaveData& data = SaveData::Instance();
    data.setCoins(data.Coins() + kCashVideoReward);
    show(REWARDPANEL, true);
    ShowMedB();
    Analytics::Log(AnalyticsEvents::PC_Cash_Video_Btn);
}

void PlayerSelection::PlayLevel() {
    PlayerAttributes* p = shown();
    // Only an owned vehicle goes on to play.
    if (!p || p->Locked) return;
    // Stores the list index, not the playerID, so the order of Players matters to whoever reads
    // it.
    SaveData::Instance().setfinalPlayer(current);
    show(Selection_UI.LoadingScreen, true);
    LoadScene::SceneName = sceneName(NextScene);
    FrontEndSound::Click();
    Analytics::Log(AnalyticsEvents::PS_Garage_To_Mode_Selection_Btn);
}

void PlayerSelection::BackBtn() {
    FrontEndSound::Click();
    show(Selection_UI.LoadingScreen, true);
    LoadScene::SceneName = sceneName(PreviousScene);
    Analytics::Log(AnalyticsEvents::PS_Back_Btn);
}

void PlayerSelection::cutmizationActive() {
    FrontEndSound::Click();
    onCustomization.invoke();
}

// Does nothing without an ad handler, so the callers need no test of their own.
void PlayerSelection::ShowMedB() {
    if (handler) handler->ShowMediumRect();
}

// Works by asking for the top banner; no separate hide call is made.
void PlayerSelection::HideMedb() {
    if (handler) handler->ShowTopBannerWithMediation();
}

// Run by the timer that buyPlayer sets when there are too few gems.
void PlayerSelection::PopUpClose() {
    show(Selection_UI.NotEnoughCurrency, false);
}

// This and the two handlers below only record an event; the selection stays as it is.
void PlayerSelection::StoreOpen() {
    Analytics::Log(AnalyticsEvents::PS_Store_Open_Btn);
}

void PlayerSelection::BackFromStore() {
    Analytics::Log(AnalyticsEvents::PS_Back_From_Store_Btn);
}

void PlayerSelection::InsufficientCashGA() {
    Analytics::Log(AnalyticsEvents::PS_Insufficient_Cash_Continue_Btn);
}

}  // namespace game
