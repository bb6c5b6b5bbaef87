/*
 * Puts the facade's public operations in front of the parts that do the work: startup_ for consent
 * and SDK start, flow_ for full-screen requests and panels, units_ for single ad units, banners_
 * for layouts and appOpen_ for app-open ads. Little is decided here beyond the switch, ad type and
 * wait of each interstitial request and the answers to two state queries. The parts keep their
 * state in the facade's public fields, so a field written by one part can steer another. awake
 * fills the mediation unit ids that later set-up reads, and onDestroy drops the listeners that
 * point into the parts.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/store/key_value_store.h"
#include "game/services/persistent_instance.h"
#include "game/state/keys.h"
#include "packages/network/network.h"

namespace game {

bl::Ref<AdsManager> AdsManager::Instance;
AdsManager::RewardCallback AdsManager::NotifyReward;
const std::string AdsManager::kPlacement = "\xEF\xBF\xBDplacement\xEF\xBF\xBD";

// ---------------------------------------------------------------------------------------------
// Lifecycle and start-up

void AdsManager::awake() {
    // A later copy leaves here with its maxID unfilled, so nothing may rely on the ids of an
    // instance other than Instance.
    if (!KeepFirstInstance(Instance, *this)) return;
    // The parts read maxID and not Android_Max_ID, so this copy has to be made before any
    // mediation unit is created, loaded or shown.
    maxID = Android_Max_ID;
}

void AdsManager::onDestroy() {
    // Listeners registered through subscriptions_ capture a part by plain pointer and do not test
    // whether the facade still lives, so they must go before the parts do.
    subscriptions_.clear();
    // NotifyReward is static and shared by all instances. Without the test, a duplicate being
    // destroyed would wipe the reward of an ad the first instance is showing.
    if (Instance == this) NotifyReward = nullptr;
}

void AdsManager::start() {
    startup_.run();
}

void AdsManager::OnConsentInfoUpdated(std::optional<bl::consent::FormError> error) {
    startup_.consentInfoUpdated(error);
}

void AdsManager::LoadForm() {
    startup_.loadForm();
}

void AdsManager::OnLoadConsentForm(std::shared_ptr<bl::consent::ConsentForm> form,
                                   std::optional<bl::consent::FormError> error) {
    startup_.formLoaded(std::move(form), error);
}

void AdsManager::OnShowForm(std::optional<bl::consent::FormError> error) {
    startup_.formShown(error);
}

void AdsManager::MaxStart() {
    startup_.startMediation();
}

void AdsManager::InitializeMaxInterstitialAds() {
    units_.setUpMediationInterstitial();
}

void AdsManager::InitializeMaxRewardedAds() {
    units_.setUpMediationRewarded();
}

bool AdsManager::HasInternet() const {
    auto* net = engine().system<bl::net::Network>();
    // An absent network system counts as online, so ads are held back only on a definite report
    // that the network is unreachable.
    return !net || net->reachable();
}

bool AdsManager::AdFreePeriodRunning() const {
    // Only the stored value 1 means running; a key that was never written reads as 0 and gives
    // false.
    return engine().store().getInt(Keys::RemoveAdsTimer, 0) == 1;
}

// ---------------------------------------------------------------------------------------------
// Full-screen requests

void AdsManager::ShowInterstitialWithLoading() {
    // Either source is enough, because this request may be served by mediation or by the ad
    // network: with the mediation switch off and the ad-network switch on, true is still passed.
    // When the flow refuses, the call ends without any signal to the caller.
    if (flow_.acceptInterstitial(MAXInterstitialADSwitch || AdMobInterstitialADSwitch))
        flow_.requestInterstitial(ADType::Interstitial, kInterstitialWait);
}

void AdsManager::ShowAdmobInterstitialWithLoading() {
    // The mediation switch plays no part here, since this type names an ad-network unit.
    if (flow_.acceptInterstitial(AdMobInterstitialADSwitch))
        flow_.requestInterstitial(ADType::AdmobInterstitial, kInterstitialWait);
}

void AdsManager::ShowAdmobInterstitial2WithLoading() {
    // Same gate as unit 1, but with the shorter wait: 1.5 s behind the panel instead of 2.5 s.
    if (flow_.acceptInterstitial(AdMobInterstitialADSwitch))
        flow_.requestInterstitial(ADType::AdmobInterstitial2, kInterstitial2Wait);
}

void AdsManager::ShowAdmobInterstitial3WithLoading() {
    if (flow_.acceptInterstitial(AdMobInterstitialADSwitch))
        flow_.requestInterstitial(ADType::AdmobInterstitial3, kInterstitialWait);
}

void AdsManager::ShowRewardedWithLoading(RewardCallback onReward,
                                         bool CanShowInterstitialOnFallBack) {
    flow_.requestRewarded(std::move(onReward), CanShowInterstitialOnFallBack);
}

void AdsManager::ShowRewardedADMobWithLoading(RewardCallback onReward) {
    flow_.requestNetworkRewarded(std::move(onReward));
}

void AdsManager::ShowAdRewardedInterstitialWithLoading(RewardCallback onReward) {
    flow_.requestRewardedInterstitial(std::move(onReward));
}

void AdsManager::LoadingScreenBeforeAd(float delay) {
    flow_.waitBeforeAd(delay);
}

void AdsManager::PerformAdCallAfterDelay() {
    flow_.dispatchWaiting();
}

void AdsManager::ShowInterstitialWithMediation() {
    flow_.showInterstitial();
}

void AdsManager::ShowRewardedWithMediation(RewardCallback onReward) {
    flow_.showRewarded(std::move(onReward));
}

void AdsManager::ShowAdMobInterstitial() {
    units_.showInterstitial(1);
}

void AdsManager::ShowAdMobInterstitial2() {
    units_.showInterstitial(2);
}

void AdsManager::ShowAdMobInterstitial3() {
    units_.showInterstitial(3);
}

void AdsManager::ShowADMobRewarded(RewardCallback onRewarded) {
    flow_.showNetworkRewarded(std::move(onRewarded));
}

void AdsManager::ShowAdMobRewardedInterstitial(RewardCallback onReward) {
    flow_.showRewardedInterstitial(std::move(onReward));
}

void AdsManager::ShowMaxInterstitial() {
    flow_.showMediationInterstitial();
}

void AdsManager::ShowMaxRewardedAd(RewardCallback callback) {
    flow_.showMediationRewarded(std::move(callback));
}

// ---------------------------------------------------------------------------------------------
// Panels

void AdsManager::ShowNoInternetPanel() {
    flow_.showNoInternetPanel();
}

void AdsManager::HideNoInternetPanel() {
    flow_.hideNoInternetPanel();
}

void AdsManager::OpenWiFiSettings() {
    flow_.openWifiSettings();
}

void AdsManager::ShowLoadingPanel() {
    flow_.showLoadingPanel();
}

void AdsManager::HideLoadingPanel() {
    flow_.hideLoadingPanel();
}

// ---------------------------------------------------------------------------------------------
// Test operations: rewards that only write a log line.

namespace {

void exampleReward() {
    bl::logInfo("ads: example reward granted");
}

}  // namespace

void AdsManager::ShowRewardedExample() {
    ShowRewardedWithMediation(exampleReward);
}

// Takes the general rewarded request, not ShowRewardedADMobWithLoading, and passes false so that
// no interstitial may stand in for the rewarded ad.
void AdsManager::ShowAdMobRewardedWithLoadingExample() {
    ShowRewardedWithLoading(exampleReward, false);
}

void AdsManager::ShowRewardedInterstitialExample() {
    ShowAdMobRewardedInterstitial(exampleReward);
}

void AdsManager::ShowAdMobRewardedInterstitialWithLoadingExample() {
    ShowAdRewardedInterstitialWithLoading(exampleReward);
}

void AdsManager::WatchReward() {
    ShowMaxRewardedAd(exampleReward);
}

// ---------------------------------------------------------------------------------------------
// Loading

void AdsManager::RequestAdMobInterstitial() {
    units_.requestInterstitial(1);
}

void AdsManager::RequestAdMobInterstitial2() {
    units_.requestInterstitial(2);
}

void AdsManager::RequestAdMobInterstitial3() {
    units_.requestInterstitial(3);
}

void AdsManager::RequestAdMobRewarded() {
    units_.requestRewarded();
}

void AdsManager::RequestAdMobRewardedInterstitial() {
    units_.requestRewardedInterstitial();
}

void AdsManager::LoadMaxInterstitial() {
    units_.loadMediationInterstitial();
}

void AdsManager::LoadMaxRewardedAd() {
    units_.loadMediationRewarded();
}

// ---------------------------------------------------------------------------------------------
// Banner layouts

bl::ads::AdSize AdsManager::GetAdSizeFromBannerType(BannerType type) {
    return BannerLayout::sizeOf(type);
}

std::vector<bl::Rect> AdsManager::BannersOnScreen() const {
    return banners_.framesOnScreen();
}

void AdsManager::ShowTopBannerWithMediation() {
    banners_.showTopBanners();
}

void AdsManager::ShowMediumRect() {
    banners_.showMediumRectLayout();
}

// Differs from ShowTopBannerWithMediation in that it consults neither the master switch nor the
// mediation banner: it shows the ad-network banners and hides the ad-network rectangle.
void AdsManager::ShowAdmobTopBanners() {
    banners_.showNetworkTopBanners();
}

// ShowingMediumRectNow keeps its value, because it records the last layout asked for and not what
// is visible.
void AdsManager::HideMediumRect() {
    banners_.hideMediumRects();
}

// This also sets HideMediumRectAtAllCost, so a following ShowAdMobMediumRect does nothing until
// ShowMediumRect has cleared the flag.
void AdsManager::HideAllBanners() {
    banners_.hideAll();
}

void AdsManager::ShowAdMobBanner1() {
    banners_.showBanner1();
}

void AdsManager::HideAdMobBanner1() {
    banners_.hideBanner1();
}

void AdsManager::CreateAdMobBanner1() {
    banners_.createBanner1();
}

void AdsManager::ShowAdMobBanner2() {
    banners_.showBanner2();
}

void AdsManager::HideAdMobBanner2() {
    banners_.hideBanner2();
}

void AdsManager::CreateAdMobBanner2() {
    banners_.createBanner2();
}

// Has an effect only while HideMediumRectAtAllCost is false. Use ShowMediumRect to enter the
// layout, as it clears that flag first.
void AdsManager::ShowAdMobMediumRect() {
    banners_.showNetworkMediumRect();
}

void AdsManager::HideADMobMediumRect() {
    banners_.hideNetworkMediumRect();
}

void AdsManager::CreateMediumRectBanner() {
    banners_.createNetworkMediumRect();
}

void AdsManager::ShowMaxBanner() {
    banners_.showMediationBanner();
}

void AdsManager::HideMaxBanner() {
    banners_.hideMediationBanner();
}

void AdsManager::ShowMaxMRECBanner() {
    banners_.showMediationMediumRect();
}

void AdsManager::HideMaxMRECBanner() {
    banners_.hideMediationMediumRect();
}

void AdsManager::InitializeMaxBannerAds() {
    banners_.setUpMediationBanner();
}

void AdsManager::InitializeMaxMRecAds() {
    banners_.setUpMediationMediumRect();
}

// ---------------------------------------------------------------------------------------------
// App-open ads and pacing

void AdsManager::CanShowAppOpenAfterDelay() {
    appOpen_.block();
}

// Passing true does not cut a running block short: AppOpenAllowed also requires AppOpenCalls to be
// 0.
void AdsManager::CanShowAppOpenManually(bool Status) {
    AllowedToShowAppOpenAd = Status;
}

// One more 5-second block, the same as CanShowAppOpenAfterDelay and ForceStopAppOpen, and not a
// lasting stop. Calling several of them together raises AppOpenCalls once per call, and each takes
// its own count back.
void AdsManager::StopShowingAppOpenAtInApp() {
    appOpen_.block();
}

void AdsManager::ForceStopAppOpen() {
    appOpen_.block();
}

void AdsManager::OnAppOpenCall() {
    appOpen_.hideBanners();
    appOpen_.block();
}

void AdsManager::onApplicationPause(bool paused) {
    // Only the return to the foreground asks for an ad. The resume rule then checks the switches,
    // the blocks and the network, so most of the conditions live there and not here.
    if (!paused) ShowAppOpenWithMediation();
}

void AdsManager::ShowAppOpenWithMediation() {
    appOpen_.resume();
}

void AdsManager::ShowMaxAppOpen() {
    appOpen_.showMediationAd();
}

// With no showable ad at hand the call starts a load instead; the ad that arrives is kept for a
// later call and is not shown by this one.
void AdsManager::ShowAdMobAppOpen() {
    appOpen_.showNetworkAd();
}

void AdsManager::RequestAdMobAppOpenAd() {
    appOpen_.requestNetworkAd();
}

// Pairs with ShowBannersAfterAppOpenAd, which reads what this call recorded. Calling it twice in a
// row loses the record, since the second call finds the banners already hidden.
void AdsManager::HideBannersOnAppOpenAd() {
    appOpen_.hideBanners();
}

void AdsManager::ShowBannersAfterAppOpenAd() {
    appOpen_.restoreBanners();
}

void AdsManager::LoadMaxAppOpen() {
    appOpen_.loadMediationAd();
}

void AdsManager::InitilializedAppOpenAD() {
    appOpen_.setUpMediationAd();
}

// Loads when nothing is ready, whereas ShowMaxAppOpen shows without asking the SDK whether an ad
// is ready.
void AdsManager::showAppOpen_IfReady() {
    appOpen_.showMediationAdIfReady();
}

}  // namespace game
