/*
 * Keeps an ad-free period as a flag and an end time in the store, with a copy of the end in memory
 * for comparing each frame. Waking loads the stored state, and update then either refreshes the
 * countdown or closes a period whose end has passed. Starting or stopping a period rewrites the
 * store and leaves the rest to update. The flag decides whether a period runs, so the code that
 * ends one clears it before hiding anything on the mirrored screens.
 */
#include "game/rewards/ads_timer_manager.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/services/analytics.h"
#include "game/services/persistent_instance.h"
#include "game/state/keys.h"
#include "game/state/scenes.h"

namespace game {

bl::Ref<AdsTimerManager> AdsTimerManager::Instance;
AdsTimerManager::ScreenHandle AdsTimerManager::MainMenuScreen;
AdsTimerManager::ScreenHandle AdsTimerManager::GameplayScreen;

namespace {

// Beyond this the clock's nanoseconds would overflow; nothing this game wrote is near it.
constexpr std::int64_t kLatestMillis = 9'000'000'000'000;

}  // namespace

// A later copy must not load: LoadTimer can clear the stored period and switch the display.
void AdsTimerManager::awake() {
    if (KeepFirstInstance(Instance, *this)) LoadTimer();
}

std::optional<bl::WallTime> AdsTimerManager::ReadEndTime(const bl::KeyValueStore& store) {
    if (!store.hasKey(Keys::AdFreeEndTime)) return std::nullopt;
    std::string text = store.getString(Keys::AdFreeEndTime, "");
    std::int64_t millis = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), millis);
    // The whole text has to be a number: "12x" parses as 12 but stops before the x, so it is
    // refused. The range is checked before the conversion below, as 9e12 ms is 9e18 ns, just under
    // the 64-bit limit of about 9.22e18.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        millis > kLatestMillis || millis < -kLatestMillis) {
        bl::logWarning("ad-free timer: the stored end time \"", text,
                       "\" cannot be read; the period is over");
        return std::nullopt;
    }
    return bl::WallTime(std::chrono::milliseconds(millis));
}

void AdsTimerManager::StoreEndTime(bl::KeyValueStore& store, bl::WallTime end) {
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(end.time_since_epoch()).count();
    store.setString(Keys::AdFreeEndTime, std::to_string(millis));
}

// Part seconds are dropped and a passed end counts as zero: 899.9 s gives "14:59", -5 s gives
// "00:00". Minutes do not roll over into hours, so 3600 s gives "60:00".
std::string AdsTimerManager::CountdownText(bl::WallTime now, bl::WallTime end) {
    auto left = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    if (left < 0) left = 0;
    char text[24];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(left / 60),
                  static_cast<long long>(left % 60));
    return text;
}

// Reads the store at each call, so a change to the flag counts from the next call on. It says
// nothing about the end time, which callers compare themselves.
bool AdsTimerManager::Running() const {
    return engine().store().getInt(Keys::RemoveAdsTimer, 0) == 1;
}

AdsTimerManager::CountdownScreen* AdsTimerManager::ActiveScreen() const {
    const std::string& scene = engine().scenes().activeScene().name;
    if (scene == sceneName(Scenes::MainMenu)) return MainMenuScreen.get();
    if (scene == sceneName(Scenes::Gameplay)) return GameplayScreen.get();
    return nullptr;
}

void AdsTimerManager::ShowOwnTimer(bool show) {
    if (timerText) timerText->gameObject().setActive(show);
    if (TIMERIMAGE) TIMERIMAGE->setActive(show);
}

void AdsTimerManager::LoadTimer() {
    bl::KeyValueStore& store = engine().store();
    // With the flag set but no readable end, this default stays in the past and the check below
    // closes the period.
    adFreeEndTime = {};
    if (Running()) {
        if (auto end = ReadEndTime(store)) adFreeEndTime = *end;
        if (!(engine().clock().now() < adFreeEndTime)) {
            store.setInt(Keys::RemoveAdsTimer, 0);
            store.deleteKey(Keys::AdFreeEndTime);
        }
    }
    // Asked again because the block above may just have cleared the flag.
    if (timerText) ShowOwnTimer(Running());
}

void AdsTimerManager::update() {
    bl::WallTime now = engine().clock().now();
    if (Running() && now < adFreeEndTime) {
        if (timerText) {
            if (!timerText->gameObject().activeSelf()) timerText->gameObject().setActive(true);
            if (TIMERIMAGE && !TIMERIMAGE->activeSelf()) TIMERIMAGE->setActive(true);
            timerText->text = CountdownText(now, adFreeEndTime);
            // Copies the text set just above, so it has to come after it.
            ShowTimerOnPanel();
        }
    } else if (Running()) {
        bl::KeyValueStore& store = engine().store();
        // The flag goes first: HideTimer returns at once while a period still runs.
        store.setInt(Keys::RemoveAdsTimer, 0);
        store.deleteKey(Keys::AdFreeEndTime);
        ShowOwnTimer(false);
        HideTimer();
    } else {
        if (timerText && timerText->gameObject().activeSelf()) ShowOwnTimer(false);
        // Repeated on each idle frame, so a screen that registers late is brought into line too.
        HideTimer();
    }
}

void AdsTimerManager::ShowTimerOnPanel() {
    if (!Running() || !timerText) return;
    CountdownScreen* screen = ActiveScreen();
    if (!screen) return;
    if (screen->TimerTextRemoveAds) screen->TimerTextRemoveAds->text = timerText->text;
    if (screen->TimerImageRemoveads) screen->TimerImageRemoveads->setActive(true);
}

void AdsTimerManager::HideTimer() {
    if (Running()) return;
    CountdownScreen* screen = ActiveScreen();
    if (!screen) return;
    if (screen->TimerTextRemoveAds && timerText) screen->TimerTextRemoveAds->text = timerText->text;
    if (screen->TimerImageRemoveads) screen->TimerImageRemoveads->setActive(false);
    // Only the gameplay screen gets this call, on each frame without a period.
    if (screen == GameplayScreen) screen->RefreshRemoveAdButton();
}

void AdsTimerManager::RemoveAdfor15mins() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::RemoveAdsTimer, 1);
    adFreeEndTime = engine().clock().now() + std::chrono::minutes(adFreeMinutes);
    StoreEndTime(store, adFreeEndTime);
    // Returns the game to normal speed, for instance from the half speed that an offer sets.
    engine().time().setTimeScale(1);
    if (GameplayScreen && GameplayScreen->CongratutlationOnAdFree) {
        GameplayScreen->CongratutlationOnAdFree->setActive(true);
        invoke("DelayCongratutlation", kCongratulationSeconds, [this] { DelayCongratutlation(); });
    }
    // During a mission the offer clock is left as it is.
    if (GameplayScreen && !GameplayScreen->PlayingMission()) {
        GameplayScreen->RunOfferClock(kOfferClockSeconds);
    }
    ShowOwnTimer(true);
    Analytics::Log(AnalyticsEvents::RemoveAdsFor15minutes);
}

void AdsTimerManager::DelayCongratutlation() {
    // Checked again, since the screen may have gone while the delay ran.
    if (GameplayScreen && GameplayScreen->CongratutlationOnAdFree) {
        GameplayScreen->CongratutlationOnAdFree->setActive(false);
    }
}

// The end time in memory keeps its old value, which does no harm because update tests the flag
// first. The next update clears the mirrored screens.
void AdsTimerManager::RemoveADStop() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::RemoveAdsTimer, 0);
    store.deleteKey(Keys::AdFreeEndTime);
    ShowOwnTimer(false);
}

}  // namespace game
