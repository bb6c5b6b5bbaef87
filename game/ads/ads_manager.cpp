#include "game/ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/services/fire_base_event.h"
#include "game/services/persistent_instance.h"
#include "game/state/editor_logger.h"
#include "game/state/keys.h"
#include "packages/device/device_bridge.h"
#include "packages/network/network.h"

using bl::ads::AdFormat;

bl::Ref<AdsManager> AdsManager::Instance;
AdsManager::RewardCallback AdsManager::NotifyReward;
const std::string AdsManager::kPlacement = "\xEF\xBF\xBDplacement\xEF\xBF\xBD";

namespace {

// Attribution ad type codes.
constexpr int kAppOpenType = 0;
constexpr int kRewardedType = 1;
constexpr int kInterstitialType = 3;
constexpr int kBannerType = 5;
constexpr int kMediumRectType = 10;

void setActive(const bl::Ref<bl::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle and start-up

void AdsManager::awake() {
    if (!KeepFirstInstance(Instance, *this)) return;
    maxID = Android_Max_ID;
}

void AdsManager::onDestroy() {
    for (auto& off : unsubscribe_)
        off();
    unsubscribe_.clear();
    if (Instance == this) NotifyReward = nullptr;
}

void AdsManager::start() {
    ShowBanner2AfterAppOpen = true;
    setActive(IOS_InternetConnection, false);
    setActive(Android_InternetConnection, true);

    if (auto* consent = consentSdk()) {
        bl::consent::RequestParameters request;
        request.tagForUnderAgeOfConsent = false;
        request.debugSettings.debugGeography = bl::consent::DebugGeography::EEA;
        request.debugSettings.testDeviceHashedIds = {""};
        bl::Ref<AdsManager> self(this);
        bl::logInfo("ads: asking for the player's consent");
        consent->update(request, [self](std::optional<bl::consent::FormError> error) {
            if (self) self->OnConsentInfoUpdated(error);
        });
    } else {
        bl::logWarning("ads: no consent service; ads are requested regardless");
    }

    if (TestAd) {
        admobBannerAdUnitId1 = admobBannerAdUnitId2 = admobMediumRectAdUnitId =
            bl::ads::TestUnits::banner;
        admobInterstitialAdUnitId = admobInterstitialAdUnitId2 = admobInterstitialAdUnitId3 =
            bl::ads::TestUnits::interstitial;
        admobRewardedAdUnitId = bl::ads::TestUnits::rewarded;
        admobRewardedInterstitialAdUnitId = bl::ads::TestUnits::rewardedInterstitial;
        admobAppOpenAdUnitId = bl::ads::TestUnits::appOpen;
        bl::logInfo("ads: the ad network's test units are in use");
    }

    if (auto* net = network()) {
        net->initialize([] { bl::logInfo("ads: the ad network is initialised"); });
        net->setRaiseAdEventsOnMainThread(true);
    } else {
        bl::logWarning("ads: no ad network; its ads are skipped");
    }

    bl::logInfo("ads: preloading interstitials and the app-open ad");
    if (UsePreLoadRewarded) RequestAdMobRewarded();
    RequestAdMobInterstitial();
    if (!admobInterstitialAdUnitId2.empty()) RequestAdMobInterstitial2();
    if (!admobInterstitialAdUnitId3.empty()) RequestAdMobInterstitial3();
    if (UsePreLoadRewardedInterstitial) RequestAdMobRewardedInterstitial();
    RequestAdMobAppOpenAd();
    MaxStart();
}

void AdsManager::OnConsentInfoUpdated(std::optional<bl::consent::FormError> error) {
    if (error) {
        bl::logWarning(error->toString());
        bl::logWarning(error->toString(), " ", error->message, " ", error->code);
        return;
    }
    auto* consent = consentSdk();
    if (consent && consent->isConsentFormAvailable()) LoadForm();
}

void AdsManager::LoadForm() {
    auto* consent = consentSdk();
    if (!consent) return;
    bl::Ref<AdsManager> self(this);
    consent->loadForm([self](std::shared_ptr<bl::consent::ConsentForm> form,
                             std::optional<bl::consent::FormError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
    });
}

void AdsManager::OnLoadConsentForm(std::shared_ptr<bl::consent::ConsentForm> form,
                                   std::optional<bl::consent::FormError> error) {
    if (error || !form) {
        if (error) bl::logWarning(error->toString(), " ", error->message);
        return;
    }
    consentForm = std::move(form);
    auto* consent = consentSdk();
    if (consent && consent->consentStatus() == bl::consent::ConsentStatus::Required) {
        bl::Ref<AdsManager> self(this);
        consentForm->show([self](std::optional<bl::consent::FormError> dismissError) {
            if (self) self->OnShowForm(dismissError);
        });
    }
}

void AdsManager::OnShowForm(std::optional<bl::consent::FormError> error) {
    // While consent stays required the form comes back.
    if (!error) LoadForm();
}

void AdsManager::MaxStart() {
    auto* sdk = mediation();
    if (!sdk) {
        bl::logWarning("ads: no mediation SDK; its ads are skipped");
        return;
    }
    listen(sdk->initialized, [this] { OnMaxInitialized(); });
    sdk->initialize();
    if (!sdk->hasUserConsent()) sdk->showConsentDialog();
}

void AdsManager::OnMaxInitialized() {
    bl::logInfo("ads: the mediation SDK is initialised; loading its units");
    InitializeMaxBannerAds();
    InitializeMaxMRecAds();
    InitializeMaxInterstitialAds();
    InitializeMaxRewardedAds();
}

// ---------------------------------------------------------------------------------------------
// SDK access

bl::ads::AdNetwork* AdsManager::network() const {
    return engine().system<bl::ads::AdNetwork>();
}

bl::mediation::MediationSdk* AdsManager::mediation() const {
    return engine().system<bl::mediation::MediationSdk>();
}

bl::consent::ConsentSdk* AdsManager::consentSdk() const {
    return engine().system<bl::consent::ConsentSdk>();
}

bool AdsManager::mediationReady(AdFormat format, const std::string& unit) const {
    auto* sdk = mediation();
    return sdk && sdk->isReady(format, unit);
}

bool AdsManager::HasInternet() const {
    auto* net = engine().system<bl::net::Network>();
    return !net || net->reachable();
}

bool AdsManager::AdFreePeriodRunning() const {
    return engine().store().getInt(Keys::RemoveAdsTimer, 0) == 1;
}

void AdsManager::Grant(const RewardCallback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        bl::logError("ads: a reward callback failed: ", e.what());
    }
}

AdsManager::RewardCallback AdsManager::Once(RewardCallback callback) {
    if (!callback) return nullptr;
    auto pending = std::make_shared<RewardCallback>(std::move(callback));
    return [pending] {
        if (!*pending) return;
        RewardCallback run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

// ---------------------------------------------------------------------------------------------
// Full-screen requests

bool AdsManager::AcceptInterstitialRequest(bool sourceAllowed) {
    double now = engine().time().time();
    if (NextAdTimmer && now - lastAdCallTime < adCooldown) return false;
    if (AdFreePeriodRunning()) return false;
    if (!adSwitchFirebase || !sourceAllowed) return false;
    lastAdCallTime = static_cast<float>(now);
    return true;
}

void AdsManager::ShowInterstitialWithLoading() {
    if (!AcceptInterstitialRequest(MAXInterstitialADSwitch || AdMobInterstitialADSwitch)) return;
    AdTypeToCall = ADType::Interstitial;
    LoadingScreenBeforeAd(kInterstitialWait);
}

void AdsManager::ShowAdmobInterstitialWithLoading() {
    if (!AcceptInterstitialRequest(AdMobInterstitialADSwitch)) return;
    AdTypeToCall = ADType::AdmobInterstitial;
    LoadingScreenBeforeAd(kInterstitialWait);
}

void AdsManager::ShowAdmobInterstitial2WithLoading() {
    if (!AcceptInterstitialRequest(AdMobInterstitialADSwitch)) return;
    AdTypeToCall = ADType::AdmobInterstitial2;
    LoadingScreenBeforeAd(kInterstitial2Wait);
}

void AdsManager::ShowAdmobInterstitial3WithLoading() {
    if (!AcceptInterstitialRequest(AdMobInterstitialADSwitch)) return;
    AdTypeToCall = ADType::AdmobInterstitial3;
    LoadingScreenBeforeAd(kInterstitialWait);
}

void AdsManager::ShowRewardedWithLoading(RewardCallback onReward,
                                         bool CanShowInterstitialOnFallBack) {
    CanShowInterstitialAfterRewardedFallBack = CanShowInterstitialOnFallBack;
    AdToCall = Once(std::move(onReward));
    AdTypeToCall = ADType::Rewarded;
    float wait = kRewardedWait;
    if (!mediationReady(AdFormat::Rewarded, maxID.RewardadUnitId)) {
        LoadMaxRewardedAd();
        if (!UsePreLoadRewarded) {
            RequestAdMobRewarded();
            wait = kOnDemandRewardedWait;
        }
    }
    LoadingScreenBeforeAd(wait);
}

void AdsManager::ShowRewardedADMobWithLoading(RewardCallback onReward) {
    AdToCall = Once(std::move(onReward));
    AdTypeToCall = ADType::Rewarded;
    if (UsePreLoadRewarded) {
        LoadingScreenBeforeAd(kRewardedWait);
    } else {
        RequestAdMobRewarded();
        LoadingScreenBeforeAd(kOnDemandRewardedWait);
    }
}

void AdsManager::ShowAdRewardedInterstitialWithLoading(RewardCallback onReward) {
    AdToCall = Once(std::move(onReward));
    AdTypeToCall = ADType::RewardedInterstitial;
    if (UsePreLoadRewardedInterstitial) {
        LoadingScreenBeforeAd(kRewardedWait);
    } else {
        RequestAdMobRewardedInterstitial();
        LoadingScreenBeforeAd(kOnDemandRewardedWait);
    }
}

void AdsManager::LoadingScreenBeforeAd(float delay) {
    bl::Time& time = engine().time();
    if (!restoreHeld_) {
        CurrentTimeScale = time.timeScale();
        CurrentAudioValue = engine().audio().masterVolume();
        AllowedToShowMediumRectAfterADPanel = ShowingMediumRectNow;
        restoreHeld_ = true;
    }
    time.setTimeScale(0);

    if (!HasInternet()) {
        if (!NoInternetPanel) {
            // Nothing could unfreeze the game: give it back at once.
            bl::logWarning("ads: no connection and no no-internet panel; the request is dropped");
            HideNoInternetPanel();
        } else if (AdTypeToCall == ADType::Rewarded ||
                   AdTypeToCall == ADType::RewardedInterstitial) {
            // Frozen until the player closes the panel or goes to the Wi-Fi settings.
            ShowNoInternetPanel();
            heldByNoInternetPanel_ = true;
        } else if (showedNoInternetOnInterstitial) {
            HideNoInternetPanel();
        } else {
            ShowNoInternetPanel();
            heldByNoInternetPanel_ = true;
            showedNoInternetOnInterstitial = true;
        }
        return;
    }

    ShowMediumRect();
    ShowLoadingPanel();
    AdYetToDisplayed = true;
    invokeRealtime("PerformAdCallAfterDelay", delay, [this] { PerformAdCallAfterDelay(); });
}

void AdsManager::PerformAdCallAfterDelay() {
    if (!AdYetToDisplayed) return;
    AdYetToDisplayed = false;
    // This dispatch serves the waiting request; its other timers (the full wait after an early
    // dispatch, overlapping requests) must not cut a later request's wait short.
    cancelInvoke("PerformAdCallAfterDelay");
    HideLoadingPanel();
    if (!AllowedToShowMediumRectAfterADPanel) ShowTopBannerWithMediation();
    switch (AdTypeToCall) {
        case ADType::Interstitial:
            ShowInterstitialWithMediation();
            break;
        case ADType::Rewarded:
            ShowRewardedWithMediation(AdToCall);
            break;
        case ADType::RewardedInterstitial:
            ShowAdMobRewardedInterstitial(AdToCall);
            break;
        case ADType::AdmobInterstitial:
            ShowAdMobInterstitial();
            break;
        case ADType::AdmobInterstitial2:
            ShowAdMobInterstitial2();
            break;
        case ADType::AdmobInterstitial3:
            ShowAdMobInterstitial3();
            break;
        case ADType::AdmobRewarded:
            break;
    }
    CanShowAppOpenAfterDelay();
}

void AdsManager::ShowInterstitialWithMediation() {
    if (mediationReady(AdFormat::Interstitial, maxID.InterstitialadUnitId)) {
        if (MAXInterstitialADSwitch) {
            AdShowing = true;
            ShowMaxInterstitial();
        } else if (AdMobInterstitialADSwitch) {
            ShowAdMobInterstitial();
        }
    } else if (AdMobInterstitialADSwitch) {
        if (MAXInterstitialADSwitch) LoadMaxInterstitial();
        ShowAdMobInterstitial();
    } else if (MAXInterstitialADSwitch) {
        LoadMaxInterstitial();
    }
    CanShowAppOpenAfterDelay();
}

void AdsManager::ShowRewardedWithMediation(RewardCallback onReward) {
    onReward = Once(std::move(onReward));
    if (mediationReady(AdFormat::Rewarded, maxID.RewardadUnitId)) {
        AdShowing = true;
        ShowMaxRewardedAd(onReward);
    } else if (admobRewardedAd && admobRewardedAd->canShow()) {
        ShowADMobRewarded(onReward);
    } else if (CanShowInterstitialAfterRewardedFallBack) {
        // No video from either source: the player gets the reward anyway, then an interstitial
        // is tried.
        Grant(onReward);
        NotifyReward = nullptr;
        CanShowInterstitialAfterRewardedFallBack = false;
        ShowInterstitialWithMediation();
    }
    CanShowAppOpenAfterDelay();
}

void AdsManager::ShowLoadedAd(AdSlot slot) {
    const auto& ad = this->*slot;
    if (ad && ad->canShow()) ad->show();
}

void AdsManager::ShowAdMobInterstitial() {
    ShowLoadedAd(&AdsManager::admobInterstitial);
}

void AdsManager::ShowAdMobInterstitial2() {
    ShowLoadedAd(&AdsManager::admobInterstitial2);
}

void AdsManager::ShowAdMobInterstitial3() {
    ShowLoadedAd(&AdsManager::admobInterstitial3);
}

void AdsManager::ShowADMobRewarded(RewardCallback onRewarded) {
    if (admobRewardedAd && admobRewardedAd->canShow()) {
        RewardCallback once = Once(std::move(onRewarded));
        admobRewardedAd->show([once](const bl::ads::Reward&) { Grant(once); });
    }
    AdToCall = nullptr;
}

void AdsManager::ShowAdMobRewardedInterstitial(RewardCallback onReward) {
    RewardCallback once = Once(std::move(onReward));
    if (admobRewardedInterstitialAd && admobRewardedInterstitialAd->canShow()) {
        admobRewardedInterstitialAd->show([once](const bl::ads::Reward&) { Grant(once); });
    } else {
        Grant(once);
    }
    CanShowAppOpenAfterDelay();
    AdToCall = nullptr;
}

void AdsManager::ShowMaxInterstitial() {
    // One show request with the placement: a second one in a row would only fail, the first
    // having taken the ad.
    if (auto* sdk = mediation())
        sdk->show(AdFormat::Interstitial, maxID.InterstitialadUnitId, kPlacement);
}

void AdsManager::ShowMaxRewardedAd(RewardCallback callback) {
    NotifyReward = Once(std::move(callback));
    if (auto* sdk = mediation()) sdk->show(AdFormat::Rewarded, maxID.RewardadUnitId, kPlacement);
}

// ---------------------------------------------------------------------------------------------
// Panels

void AdsManager::ShowNoInternetPanel() {
    setActive(NoInternetPanel, true);
}

void AdsManager::HideNoInternetPanel() {
    setActive(NoInternetPanel, false);
    engine().time().setTimeScale(1);
    engine().audio().setMasterVolume(CurrentAudioValue);
    restoreHeld_ = false;
    heldByNoInternetPanel_ = false;
}

void AdsManager::OpenWiFiSettings() {
    auto* bridge = engine().system<bl::device::DeviceBridge>();
    std::string error = bridge ? bridge->openWifiSettings() : "the device bridge is missing";
    if (!error.empty()) EditorLogger::Log("Failed to open Wi-Fi settings on Android: " + error);
    HideNoInternetPanel();
}

void AdsManager::ShowLoadingPanel() {
    setActive(LoadingAdPanel, true);
    if (AdStatusText) AdStatusText->text = "Loading AD...";
}

void AdsManager::HideLoadingPanel() {
    if (AdStatusText) AdStatusText->text = "Back To Game...";
    invokeRealtime("HideLoadingPanel", kBackToGameSeconds, [this] { RestoreAfterAd(); });
}

void AdsManager::RestoreAfterAd() {
    // A request made since the dispatch waits behind the panel: it restores when it is done.
    if (AdYetToDisplayed) return;
    setActive(LoadingAdPanel, false);
    // A request since the dispatch found no connection: the game stays frozen behind the
    // no-internet panel until the player closes it.
    if (heldByNoInternetPanel_) return;
    engine().time().setTimeScale(CurrentTimeScale);
    engine().audio().setMasterVolume(CurrentAudioValue);
    restoreHeld_ = false;
}

// ---------------------------------------------------------------------------------------------
// Test operations

void AdsManager::ShowRewardedExample() {
    ShowRewardedWithMediation([] { bl::logInfo("ads: example reward granted"); });
}

void AdsManager::ShowAdMobRewardedWithLoadingExample() {
    ShowRewardedWithLoading([] { bl::logInfo("ads: example reward granted"); }, false);
}

void AdsManager::ShowRewardedInterstitialExample() {
    ShowAdMobRewardedInterstitial([] { bl::logInfo("ads: example reward granted"); });
}

void AdsManager::ShowAdMobRewardedInterstitialWithLoadingExample() {
    ShowAdRewardedInterstitialWithLoading([] { bl::logInfo("ads: example reward granted"); });
}

void AdsManager::WatchReward() {
    ShowMaxRewardedAd([] { bl::logInfo("ads: example reward granted"); });
}

// ---------------------------------------------------------------------------------------------
// Ad-network loading

void AdsManager::RequestInterstitialUnit(AdSlot slot, const std::string& unit,
                                         void (AdsManager::*again)()) {
    auto* net = network();
    if (!net) return;
    bl::Ref<AdsManager> self(this);
    net->load(AdFormat::Interstitial, unit,
              [self, slot, again](std::shared_ptr<bl::ads::FullScreenAd> ad,
                                  const bl::ads::AdError& error) {
                  if (!self) return;
                  if (error.code != 0 || !ad) {
                      // Not retried: the unit stays empty until the next start.
                      EditorLogger::Log("AdMob Interstitial Failed to Load: " + error.message);
                      return;
                  }
                  AdsManager& m = *self;
                  if (m.*slot) (m.*slot)->destroy();
                  m.*slot = ad;
                  std::weak_ptr<bl::ads::FullScreenAd> weak = ad;
                  ad->closed.add([self, slot, again, weak] {
                      if (!self) return;
                      AdsManager& owner = *self;
                      if (auto shown = weak.lock()) shown->destroy();
                      if (owner.*slot == weak.lock()) owner.*slot = nullptr;
                      (owner.*again)();
                  });
              });
}

void AdsManager::RequestAdMobInterstitial() {
    RequestInterstitialUnit(&AdsManager::admobInterstitial, admobInterstitialAdUnitId,
                            &AdsManager::RequestAdMobInterstitial);
}

void AdsManager::RequestAdMobInterstitial2() {
    RequestInterstitialUnit(&AdsManager::admobInterstitial2, admobInterstitialAdUnitId2,
                            &AdsManager::RequestAdMobInterstitial2);
}

void AdsManager::RequestAdMobInterstitial3() {
    RequestInterstitialUnit(&AdsManager::admobInterstitial3, admobInterstitialAdUnitId3,
                            &AdsManager::RequestAdMobInterstitial3);
}

void AdsManager::RequestRewardedUnit(AdSlot slot, AdFormat format, const std::string& unit,
                                     bool preloaded, const char* failure) {
    auto* net = network();
    if (!net) return;
    bl::Ref<AdsManager> self(this);
    net->load(format, unit,
              [self, slot, format, preloaded, failure](std::shared_ptr<bl::ads::FullScreenAd> ad,
                                                       const bl::ads::AdError& error) {
                  if (!self) return;
                  if (error.code != 0 || !ad) {
                      EditorLogger::Log(failure + error.message);
                      return;
                  }
                  AdsManager& m = *self;
                  if (m.*slot) (m.*slot)->destroy();
                  m.*slot = ad;
                  // Loaded on demand while a request waits: show it a second later rather than
                  // at the end of the long wait.
                  if (!preloaded && m.AdYetToDisplayed) {
                      m.invokeRealtime("PerformAdCallAfterDelay", kEarlyDispatchDelay, [self] {
                          if (self) self->PerformAdCallAfterDelay();
                      });
                  }
                  std::weak_ptr<bl::ads::FullScreenAd> weak = ad;
                  ad->closed.add([self, slot, format, weak] {
                      if (!self) return;
                      AdsManager& owner = *self;
                      if (auto shown = weak.lock()) shown->destroy();
                      if (owner.*slot == weak.lock()) owner.*slot = nullptr;
                      if (format == AdFormat::Rewarded && owner.UsePreLoadRewarded) {
                          owner.RequestAdMobRewarded();
                      } else if (format == AdFormat::RewardedInterstitial &&
                                 owner.UsePreLoadRewardedInterstitial) {
                          owner.RequestAdMobRewardedInterstitial();
                      }
                  });
              });
}

void AdsManager::RequestAdMobRewarded() {
    RequestRewardedUnit(&AdsManager::admobRewardedAd, AdFormat::Rewarded, admobRewardedAdUnitId,
                        UsePreLoadRewarded, "AdMob Rewarded Failed to Load: ");
}

void AdsManager::RequestAdMobRewardedInterstitial() {
    RequestRewardedUnit(&AdsManager::admobRewardedInterstitialAd, AdFormat::RewardedInterstitial,
                        admobRewardedInterstitialAdUnitId, UsePreLoadRewardedInterstitial,
                        "AdMob Rewarded Interstitial Failed to Load: ");
}

// ---------------------------------------------------------------------------------------------
// Mediation loading

void AdsManager::LoadMaxInterstitial() {
    if (auto* sdk = mediation()) sdk->load(AdFormat::Interstitial, maxID.InterstitialadUnitId);
}

void AdsManager::LoadMaxRewardedAd() {
    if (auto* sdk = mediation()) sdk->load(AdFormat::Rewarded, maxID.RewardadUnitId);
}

void AdsManager::ListenToFullScreenUnit(bl::mediation::FormatEvents& e, int& retries,
                                        const char* reload, void (AdsManager::*load)(), int adType,
                                        int& impressions, const char* line) {
    listen(e.loaded, [&retries](const std::string&, const bl::mediation::AdInfo&) { retries = 0; });
    listen(e.loadFailed,
           [this, &retries, reload, load](const std::string&, const bl::mediation::ErrorInfo&) {
               // 2, 4, 8, 16, 32, 64, then 64 s of game time for every later failure.
               ++retries;
               double delay = std::pow(2.0, std::min(6, retries));
               invoke(reload, static_cast<float>(delay), [this, load] { (this->*load)(); });
           });
    listen(e.displayFailed, [this, load](const std::string&, const bl::mediation::ErrorInfo&,
                                         const bl::mediation::AdInfo&) { (this->*load)(); });
    listen(e.hidden,
           [this, load](const std::string&, const bl::mediation::AdInfo&) { (this->*load)(); });
    listen(e.revenuePaid, [this, adType, &impressions, line](const std::string&,
                                                             const bl::mediation::AdInfo& info) {
        FireBase_Event::ReportImpressionToCloud(info);
        ReportMediationRevenue(info, adType, impressions, line);
    });
}

void AdsManager::InitializeMaxInterstitialAds() {
    auto* sdk = mediation();
    if (!sdk) return;
    ListenToFullScreenUnit(sdk->interstitial, retryAttempt, "LoadMaxInterstitial",
                           &AdsManager::LoadMaxInterstitial, kInterstitialType,
                           InterstitialImpressionCount, "Interstitial ad record an impression");
    LoadMaxInterstitial();
}

void AdsManager::InitializeMaxRewardedAds() {
    auto* sdk = mediation();
    if (!sdk) return;
    ListenToFullScreenUnit(sdk->rewarded, Reward_retryAttempt, "LoadMaxRewardedAd",
                           &AdsManager::LoadMaxRewardedAd, kRewardedType, RewardedImpressionCount,
                           "Rewarded ad record an impression");
    listen(sdk->receivedReward,
           [](const std::string&, const bl::mediation::Reward&, const bl::mediation::AdInfo&) {
               RewardCallback reward = std::move(NotifyReward);
               NotifyReward = nullptr;
               Grant(reward);
           });
    LoadMaxRewardedAd();
}

void AdsManager::ReportMediationRevenue(const bl::mediation::AdInfo& info, int adType, int& counter,
                                        const char* line) {
    FireBase_Event::ReportRevenueToAttribution(info.networkName, "MAX", info.adUnitIdentifier,
                                               adType, info.revenue * 1000);
    ++counter;
    EditorLogger::Log(line + std::to_string(counter));
}

void AdsManager::ReportAdNetworkBannerRevenue(const std::string& unit,
                                              const bl::ads::AdValue& value) {
    if (!ReportBannerRevenue) return;
    FireBase_Event::ReportRevenueToAttribution("AdMob", "Google", unit, kBannerType,
                                               static_cast<double>(value.valueMicros) / 1000);
    ++BannerImpressionCount;
    EditorLogger::Log("Banner ad record an impression" + std::to_string(BannerImpressionCount));
}

// ---------------------------------------------------------------------------------------------
// Banner layouts

bl::ads::AdSize AdsManager::GetAdSizeFromBannerType(BannerType type) {
    switch (type) {
        case BannerType::Simple:
            return bl::ads::AdSize::banner();
        case BannerType::FullWidth:
        case BannerType::Native:
            return bl::ads::AdSize::fullWidthBanner();
    }
    return bl::ads::AdSize::banner();
}

void AdsManager::ShowTopBannerWithMediation() {
    ShowingMediumRectNow = false;
    if (!adSwitchFirebase) return;
    if (MaxBannerADLoaded && MAXBannerADSwitch) {
        ShowMaxBanner();
        HideAdMobBanner1();
        HideAdMobBanner2();
    } else {
        ShowAdMobBanner1();
        ShowAdMobBanner2();
        HideMaxBanner();
    }
    HideADMobMediumRect();
    HideMaxMRECBanner();
}

void AdsManager::ShowMediumRect() {
    ShowingMediumRectNow = true;
    if (!adSwitchFirebase) return;
    if (UseADMobBanner1 && UseADMobBanner2) HideAdMobBanner1();
    if (MaxBannerADLoaded && MAXBannerADSwitch) {
        ShowMaxBanner();
        HideAdMobBanner1();
        HideAdMobBanner2();
    } else {
        ShowAdMobBanner2();
    }
    HideMediumRectAtAllCost = false;
    if (MAXMRECADSwitch && MaxMRecADLoaded) {
        ShowMaxMRECBanner();
    } else if (AdMobMRECADSwitch) {
        ShowAdMobMediumRect();
    }
}

void AdsManager::ShowAdmobTopBanners() {
    ShowAdMobBanner1();
    ShowAdMobBanner2();
    HideADMobMediumRect();
}

void AdsManager::HideMediumRect() {
    HideADMobMediumRect();
    HideMaxMRECBanner();
}

void AdsManager::HideAllBanners() {
    HideAdMobBanner1();
    HideAdMobBanner2();
    HideMaxBanner();
    HideMediumRect();
}

void AdsManager::ShowAdMobBanner1() {
    if (!UseADMobBanner1) return;
    if (!isBanner1Created) {
        // It shows once it has loaded.
        CreateAdMobBanner1();
        return;
    }
    if (isBanner1Hidden && admobBannerView1) {
        admobBannerView1->show();
        admobBannerView1->setPosition(banner1Position);
        isBanner1Hidden = false;
        HideADMobMediumRect();
    }
}

void AdsManager::HideAdMobBanner1() {
    if (!UseADMobBanner1 || !admobBannerView1) return;
    admobBannerView1->hide();
    isBanner1Hidden = true;
}

void AdsManager::CreateAdMobBanner1() {
    auto* net = network();
    if (!UseADMobBanner1 || isBanner1Created || !net) return;
    admobBannerView1 = net->createBanner(admobBannerAdUnitId1, GetAdSizeFromBannerType(banner1Type),
                                         banner1Position);
    bl::Ref<AdsManager> self(this);
    admobBannerView1->loaded.add([self] {
        if (!self) return;
        if (!(self->HideMediumRectAtAllCost && self->isMediumRectHidden)) self->HideAdMobBanner1();
    });
    admobBannerView1->loadFailed.add([](const bl::ads::AdError& error) {
        EditorLogger::Log("AdMob Banner1 Failed to Load: " + error.message);
    });
    admobBannerView1->paid.add([self](const bl::ads::AdValue& value) {
        if (self) self->ReportAdNetworkBannerRevenue(self->admobBannerAdUnitId1, value);
    });
    admobBannerView1->loadAd();
    isBanner1Created = true;
    isBanner1Hidden = false;
}

void AdsManager::ShowAdMobBanner2() {
    if (!UseADMobBanner2) return;
    if (!isBanner2Created) {
        CreateAdMobBanner2();
        return;
    }
    if (admobBannerView2) {
        admobBannerView2->show();
        admobBannerView2->setPosition(banner2Position);
        isBanner2Hidden = false;
    }
}

void AdsManager::HideAdMobBanner2() {
    if (!UseADMobBanner2 || !admobBannerView2) return;
    admobBannerView2->hide();
    isBanner2Hidden = true;
}

void AdsManager::CreateAdMobBanner2() {
    auto* net = network();
    if (!UseADMobBanner2 || isBanner2Created || !net) return;
    admobBannerView2 = net->createBanner(admobBannerAdUnitId2, GetAdSizeFromBannerType(banner2Type),
                                         banner2Position);
    bl::Ref<AdsManager> self(this);
    admobBannerView2->loadFailed.add([](const bl::ads::AdError& error) {
        EditorLogger::Log("AdMob Banner2 Failed to Load: " + error.message);
    });
    admobBannerView2->paid.add([self](const bl::ads::AdValue& value) {
        if (self) self->ReportAdNetworkBannerRevenue(self->admobBannerAdUnitId2, value);
    });
    admobBannerView2->loadAd();
    isBanner2Created = true;
    isBanner2Hidden = false;
}

void AdsManager::ShowAdMobMediumRect() {
    if (HideMediumRectAtAllCost) return;
    if (!isMediumRectCreated && !isMediumRectCreating) {
        isMediumRectCreating = true;
        CreateMediumRectBanner();
        return;
    }
    if (isMediumRectHidden && admobMediumRectBannerView) {
        admobMediumRectBannerView->show();
        isMediumRectHidden = false;
        HideAdMobBanner1();
    }
}

void AdsManager::HideADMobMediumRect() {
    HideMediumRectAtAllCost = true;
    if (isMediumRectCreated && admobMediumRectBannerView) {
        admobMediumRectBannerView->hide();
        isMediumRectHidden = true;
    }
}

void AdsManager::CreateMediumRectBanner() {
    auto* net = network();
    if (!net) {
        isMediumRectCreating = false;
        return;
    }
    // A view whose load failed is replaced by the fresh one.
    if (admobMediumRectBannerView) admobMediumRectBannerView->destroy();
    admobMediumRectBannerView = net->createBanner(
        admobMediumRectAdUnitId, bl::ads::AdSize::mediumRectangle(), mediumRectPosition);
    bl::Ref<AdsManager> self(this);
    admobMediumRectBannerView->loaded.add([self] {
        if (!self) return;
        AdsManager& m = *self;
        m.isMediumRectCreated = true;
        m.isMediumRectCreating = false;
        // Left the MREC layout while it loaded: it is hidden on arrival.
        if (m.HideMediumRectAtAllCost && m.isBanner1Created && !m.isBanner1Hidden) {
            m.HideADMobMediumRect();
        }
    });
    admobMediumRectBannerView->loadFailed.add([self](const bl::ads::AdError& error) {
        EditorLogger::Log("AdMob MediumRect Failed to Load: " + error.message);
        if (self) self->isMediumRectCreating = false;
    });
    admobMediumRectBannerView->paid.add([self](const bl::ads::AdValue& value) {
        if (self) self->ReportAdNetworkBannerRevenue(self->admobMediumRectAdUnitId, value);
    });
    admobMediumRectBannerView->loadAd();
}

void AdsManager::ShowMaxBanner() {
    if (auto* sdk = mediation()) sdk->showBanner(AdFormat::Banner, maxID.bannerAdUnitId);
}

void AdsManager::HideMaxBanner() {
    if (auto* sdk = mediation()) sdk->hideBanner(AdFormat::Banner, maxID.bannerAdUnitId);
}

void AdsManager::ShowMaxMRECBanner() {
    if (!MAXMRECADSwitch) return;
    if (auto* sdk = mediation()) sdk->showBanner(AdFormat::MediumRectangle, maxID.mrecAdUnitId);
}

void AdsManager::HideMaxMRECBanner() {
    if (auto* sdk = mediation()) sdk->hideBanner(AdFormat::MediumRectangle, maxID.mrecAdUnitId);
}

void AdsManager::InitializeMaxBannerAds() {
    auto* sdk = mediation();
    if (!sdk) return;
    sdk->createBanner(AdFormat::Banner, maxID.bannerAdUnitId, bannerPosition);
    sdk->setBannerPlacement(AdFormat::Banner, maxID.bannerAdUnitId, kPlacement);
    bl::mediation::FormatEvents& e = sdk->banner;
    listen(e.loaded, [this](const std::string&, const bl::mediation::AdInfo&) {
        HideAdMobBanner1();
        HideAdMobBanner2();
        MaxBannerADLoaded = true;
    });
    listen(e.loadFailed, [this](const std::string&, const bl::mediation::ErrorInfo&) {
        MaxBannerADLoaded = false;
    });
    listen(e.revenuePaid, [this](const std::string&, const bl::mediation::AdInfo& info) {
        FireBase_Event::ReportImpressionToCloud(info);
        if (ReportBannerRevenue) {
            ReportMediationRevenue(info, kBannerType, BannerImpressionCount,
                                   "Banner ad record an impression");
        }
    });
}

void AdsManager::InitializeMaxMRecAds() {
    auto* sdk = mediation();
    if (!sdk) return;
    sdk->createBanner(AdFormat::MediumRectangle, maxID.mrecAdUnitId, MediumRectanglePosition);
    sdk->setBannerPlacement(AdFormat::MediumRectangle, maxID.mrecAdUnitId, kPlacement);
    bl::mediation::FormatEvents& e = sdk->mrec;
    listen(e.loaded,
           [this](const std::string&, const bl::mediation::AdInfo&) { MaxMRecADLoaded = true; });
    listen(e.loadFailed, [this](const std::string&, const bl::mediation::ErrorInfo&) {
        MaxMRecADLoaded = false;
    });
    listen(e.revenuePaid, [this](const std::string&, const bl::mediation::AdInfo& info) {
        FireBase_Event::ReportImpressionToCloud(info);
        if (ReportBannerRevenue) {
            ReportMediationRevenue(info, kMediumRectType, MediumRectImpressionCount,
                                   "Medium Rectangle ad record an impression");
        }
    });
}

// ---------------------------------------------------------------------------------------------
// App-open ads and pacing

void AdsManager::CanShowAppOpenAfterDelay() {
    AllowedToShowAppOpenAd = false;
    ++AppOpenCalls;
    invokeRealtime("CanShowAppOpenAfterDelay", kAppOpenBlockSeconds, [this] {
        AllowedToShowAppOpenAd = true;
        --AppOpenCalls;
    });
}

void AdsManager::CanShowAppOpenManually(bool Status) {
    AllowedToShowAppOpenAd = Status;
}

void AdsManager::StopShowingAppOpenAtInApp() {
    CanShowAppOpenAfterDelay();
}

void AdsManager::ForceStopAppOpen() {
    CanShowAppOpenAfterDelay();
}

void AdsManager::OnAppOpenCall() {
    HideBannersOnAppOpenAd();
    CanShowAppOpenAfterDelay();
}

void AdsManager::onApplicationPause(bool paused) {
    if (!paused) ShowAppOpenWithMediation();
}

void AdsManager::ShowAppOpenWithMediation() {
    if (!adSwitchFirebase || !AppOpenAllowed() || !HasInternet()) return;
    if (mediationReady(AdFormat::AppOpen, maxID.AppOpenAdUnitId) && MAXAppOpenADSwitch &&
        !UseOnlyADMobAppOpen) {
        ShowMaxAppOpen();
    } else if (ADMobAppOpenADSwitch) {
        UseOnlyADMobAppOpen = false;
        ShowAdMobAppOpen();
    }
}

void AdsManager::ShowMaxAppOpen() {
    if (!AppOpenAllowed()) return;
    CanShowAppOpenAfterDelay();
    if (auto* sdk = mediation()) sdk->show(AdFormat::AppOpen, maxID.AppOpenAdUnitId, "");
}

void AdsManager::ShowAdMobAppOpen() {
    if (!AppOpenAllowed()) return;
    if (admobAppOpenAd && admobAppOpenAd->canShow()) {
        HideBannersOnAppOpenAd();
        bannersHiddenForAppOpen_ = true;
        admobAppOpenAd->show();
        CanShowAppOpenAfterDelay();
    } else {
        RequestAdMobAppOpenAd();
    }
}

void AdsManager::RequestAdMobAppOpenAd() {
    auto* net = network();
    if (!net) return;
    bl::Ref<AdsManager> self(this);
    net->load(AdFormat::AppOpen, admobAppOpenAdUnitId,
              [self](std::shared_ptr<bl::ads::FullScreenAd> ad, const bl::ads::AdError& error) {
                  if (!self) return;
                  if (error.code != 0 || !ad) {
                      EditorLogger::Log("AdMob App Open Ad Failed to Load: " + error.message +
                                        " (Code: " + std::to_string(error.code) + ")");
                      return;
                  }
                  AdsManager& m = *self;
                  m.CanShowAppOpenAfterDelay();
                  if (m.admobAppOpenAd) m.admobAppOpenAd->destroy();
                  m.admobAppOpenAd = ad;
                  std::weak_ptr<bl::ads::FullScreenAd> weak = ad;
                  ad->closed.add([self, weak] {
                      if (!self) return;
                      if (self->admobAppOpenAd == weak.lock()) self->admobAppOpenAd = nullptr;
                      self->bannersHiddenForAppOpen_ = false;
                      self->RequestAdMobAppOpenAd();
                      self->ShowBannersAfterAppOpenAd();
                      self->CanShowAppOpenAfterDelay();
                  });
                  ad->failedToShow.add([](const bl::ads::AdError& showError) {
                      EditorLogger::Log("AdMob App Open Ad Failed to Show: " + showError.message +
                                        " (Code: " + std::to_string(showError.code) + ")");
                  });
                  ad->impression.add([self] {
                      if (!self) return;
                      // Hidden already by the show: hiding again would forget what was up.
                      if (!self->bannersHiddenForAppOpen_) self->HideBannersOnAppOpenAd();
                      self->CanShowAppOpenAfterDelay();
                  });
                  ad->clicked.add([] { EditorLogger::Log("AdMob App Open Ad clicked"); });
              });
}

void AdsManager::HideBannersOnAppOpenAd() {
    ShowBanner1AfterAppOpen = false;
    ShowBanner2AfterAppOpen = false;
    ShowBigBannerAfterAppOpen = false;
    if (isBanner2Created && !isBanner2Hidden) {
        ShowBanner2AfterAppOpen = true;
        HideAdMobBanner2();
    }
    if (isBanner1Created && !isBanner1Hidden) {
        ShowBanner1AfterAppOpen = true;
        HideAdMobBanner1();
    } else if (isMediumRectCreated && !isMediumRectHidden) {
        ShowBigBannerAfterAppOpen = true;
    }
    if (admobMediumRectBannerView) HideADMobMediumRect();
    if (MaxBannerADLoaded) HideMaxBanner();
}

void AdsManager::ShowBannersAfterAppOpenAd() {
    if (ShowBanner1AfterAppOpen || ShowBanner2AfterAppOpen) {
        ShowTopBannerWithMediation();
    } else if (ShowBigBannerAfterAppOpen) {
        ShowMediumRect();
    }
}

void AdsManager::LoadMaxAppOpen() {
    if (auto* sdk = mediation()) sdk->load(AdFormat::AppOpen, maxID.AppOpenAdUnitId);
}

void AdsManager::InitilializedAppOpenAD() {
    auto* sdk = mediation();
    if (!sdk) return;
    bl::mediation::FormatEvents& e = sdk->appOpen;
    listen(e.hidden, [this](const std::string&, const bl::mediation::AdInfo&) {
        ShowAdmobTopBanners();
        LoadMaxAppOpen();
    });
    listen(e.revenuePaid, [this](const std::string&, const bl::mediation::AdInfo& info) {
        FireBase_Event::ReportImpressionToCloud(info);
        ReportMediationRevenue(info, kAppOpenType, AppOpenImpressionCount,
                               "AppOpen ad record an impression");
    });
    listen(e.displayed, [this](const std::string&, const bl::mediation::AdInfo&) {
        HideBannersOnAppOpenAd();
        CanShowAppOpenAfterDelay();
    });
    listen(e.hidden, [this](const std::string&, const bl::mediation::AdInfo&) {
        ShowTopBannerWithMediation();
        CanShowAppOpenAfterDelay();
    });
    showAppOpen_IfReady();
}

void AdsManager::showAppOpen_IfReady() {
    auto* sdk = mediation();
    if (!sdk) return;
    if (sdk->isReady(AdFormat::AppOpen, maxID.AppOpenAdUnitId)) {
        HideMaxBanner();
        sdk->show(AdFormat::AppOpen, maxID.AppOpenAdUnitId, "");
    } else {
        LoadMaxAppOpen();
    }
}
