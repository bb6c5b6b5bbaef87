/*
 * Carries a full-screen ad request from the call that makes it, through a frozen wait, to the show
 * call and the return to play. A request method records the format and reward on the facade, then
 * waitBeforeAd freezes time and either schedules the request or turns to the no-internet panel, so
 * recording must come first. When the wait ends, dispatch picks the show method for the format and
 * starts the countdown that ends in restoreAfterAd. AdYetToDisplayed and waitingSerial_ together
 * tell whether a request still waits and which timer may serve it.
 */
#include "game/ads/ad_request_flow.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open_pacing.h"
#include "game/ads/banner_layout.h"
#include "game/ads/full_screen_units.h"
#include "game/state/editor_logger.h"
#include "packages/device/device_bridge.h"

namespace game {

using bl::ads::AdFormat;

namespace {

// Panels are optional references; an unset one is skipped, so the flow goes on without it.
void setActive(const bl::Ref<bl::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// Every refusal returns before lastAdCallTime is written, so a refused request does not lengthen
// the cool-down. With adCooldown at 30 and the last accepted call at 100, a call at 120 is refused
// (20 < 30) and one at 130 passes. The count starts at acceptance, whether or not an ad then
// appears.
bool AdRequestFlow::acceptInterstitial(bool sourceAllowed) {
    double now = ads_.engine().time().time();
    if (ads_.NextAdTimmer && now - ads_.lastAdCallTime < ads_.adCooldown) return false;
    if (ads_.AdFreePeriodRunning()) return false;
    if (!ads_.adSwitchFirebase || !sourceAllowed) return false;
    ads_.lastAdCallTime = static_cast<float>(now);
    return true;
}

void AdRequestFlow::record(ADType format, OnceReward onReward) {
    ads_.AdTypeToCall = format;
    ads_.AdToCall = std::move(onReward);
}

void AdRequestFlow::requestInterstitial(ADType format, float wait) {
    // The empty reward replaces one left by an earlier rewarded request, so it cannot travel with
    // this interstitial.
    record(format, {});
    waitBeforeAd(wait);
}

// The fallback flag stays on the facade until showRewarded reads it at dispatch. When mediation
// has no video ready, its load is started here for later use, and without preloading the network's
// video is requested too, with the on-demand wait giving it time to arrive.
void AdRequestFlow::requestRewarded(OnceReward onReward, bool fallbackToInterstitial) {
    ads_.CanShowInterstitialAfterRewardedFallBack = fallbackToInterstitial;
    record(ADType::Rewarded, std::move(onReward));
    float wait = AdsManager::kRewardedWait;
    if (!ad_sdks::mediationReady(ads_, AdFormat::Rewarded, ads_.maxID.RewardadUnitId)) {
        units_.loadMediationRewarded();
        if (!ads_.UsePreLoadRewarded) {
            units_.requestRewarded();
            wait = AdsManager::kOnDemandRewardedWait;
        }
    }
    waitBeforeAd(wait);
}

// Recorded as plain Rewarded, so dispatch still tries a ready mediation video first; only the
// loading done here is limited to the network.
void AdRequestFlow::requestNetworkRewarded(OnceReward onReward) {
    record(ADType::Rewarded, std::move(onReward));
    if (ads_.UsePreLoadRewarded) {
        waitBeforeAd(AdsManager::kRewardedWait);
    } else {
        units_.requestRewarded();
        waitBeforeAd(AdsManager::kOnDemandRewardedWait);
    }
}

void AdRequestFlow::requestRewardedInterstitial(OnceReward onReward) {
    record(ADType::RewardedInterstitial, std::move(onReward));
    if (ads_.UsePreLoadRewardedInterstitial) {
        waitBeforeAd(AdsManager::kRewardedWait);
    } else {
        units_.requestRewardedInterstitial();
        waitBeforeAd(AdsManager::kOnDemandRewardedWait);
    }
}

void AdRequestFlow::waitBeforeAd(float delay) {
    bl::Time& time = ads_.engine().time();
    // The medium-rectangle flag is saved along with the time scale and volume, because dispatch
    // later uses it to decide whether to call showTopBanners.
    if (!restoreHeld_) {
        ads_.CurrentTimeScale = time.timeScale();
        ads_.CurrentAudioValue = ads_.engine().audio().masterVolume();
        ads_.AllowedToShowMediumRectAfterADPanel = ads_.ShowingMediumRectNow;
        restoreHeld_ = true;
    }
    // Time stops before the connection check, so each offline branch below must either leave a
    // panel up or unfreeze the game. It is also why the waits use invokeRealtime: a timer on
    // scaled time would not advance.
    time.setTimeScale(0);

    // The offline path returns before the serial moves on, so a request already behind the loading
    // panel remains the waiting one.
    if (!ads_.HasInternet()) {
        ADType format = ads_.AdTypeToCall;
        if (!ads_.NoInternetPanel) {
            // Nothing could unfreeze the game: give it back at once.
            bl::logWarning("ads: no connection and no no-internet panel; the request is dropped");
            hideNoInternetPanel();
        } else if (format == ADType::Rewarded || format == ADType::RewardedInterstitial) {
            // Frozen until the player closes the panel or goes to the Wi-Fi settings.
            showNoInternetPanel();
            heldByNoInternetPanel_ = true;
        } else if (ads_.showedNoInternetOnInterstitial) {
            // Interstitials raise the panel only while showedNoInternetOnInterstitial is unset;
            // after that an offline interstitial is dropped and play resumes. Rewarded formats
            // raise it on each offline request, since the player asked for something.
            hideNoInternetPanel();
        } else {
            showNoInternetPanel();
            heldByNoInternetPanel_ = true;
            ads_.showedNoInternetOnInterstitial = true;
        }
        return;
    }

    banners_.showMediumRectLayout();
    showLoadingPanel();
    ads_.AdYetToDisplayed = true;
    // Incremented before use, so the first serial is 1 and 0 stays free for "none waits". If
    // request 2 replaces request 1, the first timer compares 1 with 2 and does nothing.
    waitingSerial_ = ++lastSerial_;
    schedule({ads_.AdTypeToCall, ads_.AdToCall, waitingSerial_}, delay);
}

// The request is held by value in the timer, so a later record() on the facade does not change
// what this timer would show. The Ref is tested before any member is used, as the timer may
// outlast the manager.
void AdRequestFlow::schedule(AdRequest request, float delay) {
    bl::Ref<AdsManager> self(ads_);
    ads_.invokeRealtime("PerformAdCallAfterDelay", delay, [this, self, request] {
        if (self && ads_.AdYetToDisplayed && request.serial == waitingSerial_) dispatch(request);
    });
}

// The original timer is not cancelled; it later finds the flag cleared, or another serial waiting,
// and does nothing.
void AdRequestFlow::dispatchWaiting() {
    if (ads_.AdYetToDisplayed) dispatch({ads_.AdTypeToCall, ads_.AdToCall, waitingSerial_});
}

// The new timer reuses the waiting serial. If the earlier one is still pending, whichever fires
// first dispatches and the other finds nothing waiting.
void AdRequestFlow::dispatchWaitingAfter(float delay) {
    if (ads_.AdYetToDisplayed) schedule({ads_.AdTypeToCall, ads_.AdToCall, waitingSerial_}, delay);
}

// The waiting state is cleared before anything is shown, which retires the request's other timers
// and lets restoreAfterAd proceed unless a new request arrives meanwhile.
void AdRequestFlow::dispatch(const AdRequest& request) {
    ads_.AdYetToDisplayed = false;
    waitingSerial_ = 0;
    hideLoadingPanel();
    if (!ads_.AllowedToShowMediumRectAfterADPanel) banners_.showTopBanners();
    switch (request.format) {
        case ADType::Interstitial:
            showInterstitial();
            break;
        case ADType::Rewarded:
            showRewarded(request.onReward);
            break;
        case ADType::RewardedInterstitial:
            showRewardedInterstitial(request.onReward);
            break;
        case ADType::AdmobInterstitial:
            units_.showInterstitial(1);
            break;
        case ADType::AdmobInterstitial2:
            units_.showInterstitial(2);
            break;
        case ADType::AdmobInterstitial3:
            units_.showInterstitial(3);
            break;
        case ADType::AdmobRewarded:
            break;
    }
    appOpen_.block();
}

// Mediation goes first when it is ready and switched on, and the network steps in when its own
// switch allows. With only mediation switched on and no ad ready, nothing is shown and just a load
// is started.
void AdRequestFlow::showInterstitial() {
    bool mediationSwitch = ads_.MAXInterstitialADSwitch;
    bool networkSwitch = ads_.AdMobInterstitialADSwitch;
    if (ad_sdks::mediationReady(ads_, AdFormat::Interstitial, ads_.maxID.InterstitialadUnitId)) {
        if (mediationSwitch) {
            ads_.AdShowing = true;
            showMediationInterstitial();
        } else if (networkSwitch) {
            units_.showInterstitial(1);
        }
    } else if (networkSwitch) {
        // The network ad serves this request while mediation loads one for a later request.
        if (mediationSwitch) units_.loadMediationInterstitial();
        units_.showInterstitial(1);
    } else if (mediationSwitch) {
        units_.loadMediationInterstitial();
    }
    appOpen_.block();
}

void AdRequestFlow::showRewarded(const OnceReward& onReward) {
    if (ad_sdks::mediationReady(ads_, AdFormat::Rewarded, ads_.maxID.RewardadUnitId)) {
        ads_.AdShowing = true;
        showMediationRewarded(onReward);
    } else if (FullScreenUnits::loaded(ads_.admobRewardedAd)) {
        showNetworkRewarded(onReward);
    } else if (ads_.CanShowInterstitialAfterRewardedFallBack) {
        // No video from either source: the player gets the reward anyway, then an interstitial
        // is tried.
        onReward.grant();
        // Drops a callback that an earlier showMediationRewarded may have left, since this reward
        // is already granted.
        AdsManager::NotifyReward = nullptr;
        // The permission is used up here; requestRewarded sets it anew.
        ads_.CanShowInterstitialAfterRewardedFallBack = false;
        showInterstitial();
    }
    appOpen_.block();
}

void AdRequestFlow::showNetworkRewarded(const OnceReward& onRewarded) {
    if (FullScreenUnits::loaded(ads_.admobRewardedAd)) {
        // The lambda keeps its own copy of the reward, because the SDK may call it after this
        // method has returned and AdToCall has been cleared.
        ads_.admobRewardedAd->show([onRewarded](const bl::ads::Reward&) { onRewarded.grant(); });
    }
    ads_.AdToCall = {};
}

// With no ad loaded the reward is granted at once, without the fallback flag that showRewarded
// requires.
void AdRequestFlow::showRewardedInterstitial(const OnceReward& onReward) {
    if (FullScreenUnits::loaded(ads_.admobRewardedInterstitialAd)) {
        ads_.admobRewardedInterstitialAd->show(
            [onReward](const bl::ads::Reward&) { onReward.grant(); });
    } else {
        onReward.grant();
    }
    appOpen_.block();
    ads_.AdToCall = {};
}

void AdRequestFlow::showMediationInterstitial() {
    // One show request with the placement: a second one in a row would only fail, the first
    // having taken the ad.
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->show(AdFormat::Interstitial, ads_.maxID.InterstitialadUnitId, AdsManager::kPlacement);
}

// The mediation show call takes no reward callback, so the reward is left in the static
// NotifyReward. It is set before show so that an event raised during the call finds this reward
// and not the previous one.
void AdRequestFlow::showMediationRewarded(const OnceReward& callback) {
    AdsManager::NotifyReward = callback.asCallback();
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->show(AdFormat::Rewarded, ads_.maxID.RewardadUnitId, AdsManager::kPlacement);
}

void AdRequestFlow::showNoInternetPanel() {
    setActive(ads_.NoInternetPanel, true);
}

void AdRequestFlow::hideNoInternetPanel() {
    setActive(ads_.NoInternetPanel, false);
    ads_.engine().time().setTimeScale(1);
    ads_.engine().audio().setMasterVolume(ads_.CurrentAudioValue);
    // Ends the overlapping run, so the next waitBeforeAd saves fresh values.
    restoreHeld_ = false;
    heldByNoInternetPanel_ = false;
}

// An empty string from the bridge means success. The panel closes and play resumes on failure too,
// so the player is not left frozen.
void AdRequestFlow::openWifiSettings() {
    auto* bridge = ads_.engine().system<bl::device::DeviceBridge>();
    std::string error = bridge ? bridge->openWifiSettings() : "the device bridge is missing";
    if (!error.empty()) EditorLogger::Log("Failed to open Wi-Fi settings on Android: " + error);
    hideNoInternetPanel();
}

void AdRequestFlow::showLoadingPanel() {
    setActive(ads_.LoadingAdPanel, true);
    if (ads_.AdStatusText) ads_.AdStatusText->text = "Loading AD...";
}

// The panel stays up with the new text for kBackToGameSeconds of real time; restoreAfterAd is what
// takes it down.
void AdRequestFlow::hideLoadingPanel() {
    if (ads_.AdStatusText) ads_.AdStatusText->text = "Back To Game...";
    bl::Ref<AdsManager> self(ads_);
    ads_.invokeRealtime("HideLoadingPanel", AdsManager::kBackToGameSeconds, [this, self] {
        if (self) restoreAfterAd();
    });
}

// A newly waiting request keeps both the loading panel and the freeze, while a no-internet hold
// keeps only the freeze. That is why the panel is hidden between the two checks.
void AdRequestFlow::restoreAfterAd() {
    // A request made since the dispatch waits behind the panel: it restores when it is done.
    if (ads_.AdYetToDisplayed) return;
    setActive(ads_.LoadingAdPanel, false);
    // A request since the dispatch found no connection: the game stays frozen behind the
    // no-internet panel until the player closes it.
    if (heldByNoInternetPanel_) return;
    ads_.engine().time().setTimeScale(ads_.CurrentTimeScale);
    ads_.engine().audio().setMasterVolume(ads_.CurrentAudioValue);
    restoreHeld_ = false;
}

}  // namespace game
