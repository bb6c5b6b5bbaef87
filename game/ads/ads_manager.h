#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/text.h"
#include "game/ads/ad_request_flow.h"
#include "game/ads/ad_revenue_reports.h"
#include "game/ads/ad_startup.h"
#include "game/ads/ad_type.h"
#include "game/ads/app_open_pacing.h"
#include "game/ads/banner_layout.h"
#include "game/ads/banner_type.h"
#include "game/ads/full_screen_units.h"
#include "game/ads/once_reward.h"
#include "game/ads/signal_subscriptions.h"
#include "game/services/remote_switches.h"
#include "game/state/ad_unit_id.h"
#include "packages/ads/ad_network.h"
#include "packages/consent/consent_sdk.h"
#include "packages/mediation/mediation_sdk.h"

namespace game {

// The one entry through which every screen asks for an advertisement. It fronts the ad network
// SDK and the ad mediation SDK under the remote switches: full-screen requests freeze the game
// behind a loading panel for a wait of real time and then show the ad; banners and medium
// rectangles switch between two layouts; app-open ads keep 5 s away from every other ad.
//
// A reward callback handed in with a rewarded request runs at most once, on the main thread,
// when the SDK reports the reward earned (or at once when no ad of either source is at hand and
// the request allows the fallback, and for a rewarded interstitial that did not load). Closing
// the ad early never runs it. The facade gives no other completion signal.
//
// One instance, on an object of the start-up scene that survives every scene change; a later
// copy destroys itself when it wakes. The facade holds the fields and operations the screens
// know; each operation hands its work to one of the parts declared at the end. Everything runs on
// the main thread. The remote switches (RemoteSwitches) keep the scene's values until the remote
// configuration arrives.
class AdsManager : public RemoteSwitches {
  public:
    using RewardCallback = std::function<void()>;

    // The first facade to wake; absent once its object is gone.
    static bl::Ref<AdsManager> Instance;
    // The callback of the mediation rewarded ad being shown, run by its reward event.
    static RewardCallback NotifyReward;

    // Panels (each may be absent: the step that uses it is skipped).
    bl::Ref<bl::GameObject> LoadingAdPanel;
    bl::Ref<bl::Text> AdStatusText;
    bl::Ref<bl::GameObject> NoInternetPanel;
    bl::Ref<bl::GameObject> IOS_InternetConnection;
    bl::Ref<bl::GameObject> Android_InternetConnection;

    // Configuration.
    bool TestAd = true;  // use the ad network's published test units
    bool ReportBannerRevenue = false;
    std::string admobInterstitialAdUnitId;
    std::string admobInterstitialAdUnitId2;
    std::string admobInterstitialAdUnitId3;
    bool UsePreLoadRewarded = false;
    std::string admobRewardedAdUnitId;
    bool UsePreLoadRewardedInterstitial = false;
    std::string admobRewardedInterstitialAdUnitId;
    std::string admobAppOpenAdUnitId;
    float adCooldown = 10;       // game seconds between two interstitial requests
    float lastAdCallTime = -10;  // game time of the last accepted interstitial request
    AdUnitId Android_Max_ID;     // the mediation units, copied into maxID on waking
    AdUnitId maxID;

    // Banners and medium rectangles.
    bool UseADMobBanner1 = false;
    bool UseADMobBanner2 = false;
    std::string admobBannerAdUnitId1;
    std::string admobBannerAdUnitId2;
    BannerType banner1Type = BannerType::Simple;
    BannerType banner2Type = BannerType::Simple;
    bl::ads::AdPosition banner1Position = bl::ads::AdPosition::TopLeft;
    bl::ads::AdPosition banner2Position = bl::ads::AdPosition::TopRight;
    std::string admobMediumRectAdUnitId;
    bl::ads::AdPosition mediumRectPosition = bl::ads::AdPosition::BottomLeft;
    bl::mediation::BannerPosition bannerPosition = bl::mediation::BannerPosition::TopCenter;
    bl::mediation::BannerPosition MediumRectanglePosition =
        bl::mediation::BannerPosition::BottomLeft;
    std::shared_ptr<bl::ads::BannerView> admobBannerView1;
    std::shared_ptr<bl::ads::BannerView> admobBannerView2;
    std::shared_ptr<bl::ads::BannerView> admobMediumRectBannerView;
    bool isBanner1Created = false;
    bool isBanner1Hidden = false;
    bool isBanner2Created = false;
    bool isBanner2Hidden = false;
    bool isMediumRectCreated = false;
    bool isMediumRectHidden = false;
    bool isMediumRectCreating = false;
    bool HideMediumRectAtAllCost = false;  // set by every hide of the ad-network MREC
    bool ShowingMediumRectNow = false;     // the last layout asked for was the MREC layout
    bool MaxBannerADLoaded = false;
    bool MaxMRecADLoaded = false;

    // App-open ads and their pacing.
    bool AllowedToShowAppOpenAd = true;
    int AppOpenCalls = 0;  // 5-second blocks still running
    bool UseOnlyADMobAppOpen = false;
    std::shared_ptr<bl::ads::FullScreenAd> admobAppOpenAd;
    bool ShowBanner1AfterAppOpen = false;
    bool ShowBanner2AfterAppOpen = false;
    bool ShowBigBannerAfterAppOpen = false;

    // The pending full-screen request and the loaded ads.
    ADType AdTypeToCall = ADType::Interstitial;
    OnceReward AdToCall;  // the reward of the pending rewarded request
    bool AdYetToDisplayed = false;
    float CurrentTimeScale = 1;  // restored when the loading panel closes
    float CurrentAudioValue = 1;
    bool showedNoInternetOnInterstitial = false;
    bool CanShowInterstitialAfterRewardedFallBack = false;
    bool AllowedToShowMediumRectAfterADPanel = false;
    std::shared_ptr<bl::ads::FullScreenAd> admobInterstitial;
    std::shared_ptr<bl::ads::FullScreenAd> admobInterstitial2;
    std::shared_ptr<bl::ads::FullScreenAd> admobInterstitial3;
    std::shared_ptr<bl::ads::FullScreenAd> admobRewardedAd;
    std::shared_ptr<bl::ads::FullScreenAd> admobRewardedInterstitialAd;
    int retryAttempt = 0;  // consecutive load failures of the mediation interstitial
    int Reward_retryAttempt = 0;
    bool AdShowing = false;
    std::shared_ptr<bl::consent::ConsentForm> consentForm;

    // Paid impressions reported to the attribution service, per format.
    int InterstitialImpressionCount = 0;
    int RewardedImpressionCount = 0;
    int BannerImpressionCount = 0;  // the mediation banner and the three ad-network units
    int MediumRectImpressionCount = 0;
    int AppOpenImpressionCount = 0;

    // Seconds of real time behind the loading panel.
    static constexpr float kInterstitialWait = 2.5f;
    static constexpr float kInterstitial2Wait = 1.5f;
    static constexpr float kRewardedWait = 3;
    static constexpr float kOnDemandRewardedWait = 10;
    static constexpr float kEarlyDispatchDelay = 1;
    static constexpr float kBackToGameSeconds = 1.5f;
    static constexpr float kAppOpenBlockSeconds = 5;
    // The placement name of the mediation's shows and banners: "placement" between two U+FFFD
    // replacement characters, kept as the name these ads have always been reported under.
    static const std::string kPlacement;

    // Full-screen requests: each returns at once; the ad follows after the wait.
    void ShowInterstitialWithLoading();
    void ShowAdmobInterstitialWithLoading();
    void ShowAdmobInterstitial2WithLoading();
    void ShowAdmobInterstitial3WithLoading();
    void ShowRewardedWithLoading(RewardCallback onReward, bool CanShowInterstitialOnFallBack);
    void ShowRewardedADMobWithLoading(RewardCallback onReward);
    void ShowAdRewardedInterstitialWithLoading(RewardCallback onReward);

    // Immediate operations.
    void ShowInterstitialWithMediation();
    void ShowRewardedWithMediation(RewardCallback onReward);
    void ShowAdMobInterstitial();
    void ShowAdMobInterstitial2();
    void ShowAdMobInterstitial3();
    void ShowADMobRewarded(RewardCallback onRewarded);
    void ShowAdMobRewardedInterstitial(RewardCallback onReward);
    void ShowMaxInterstitial();
    void ShowMaxRewardedAd(RewardCallback callback);
    void LoadingScreenBeforeAd(float delay);
    void PerformAdCallAfterDelay();
    void RequestAdMobInterstitial();
    void RequestAdMobInterstitial2();
    void RequestAdMobInterstitial3();
    void RequestAdMobRewarded();
    void RequestAdMobRewardedInterstitial();
    void LoadMaxInterstitial();
    void LoadMaxRewardedAd();
    // True unless the platform reports the network unreachable.
    bool HasInternet() const;
    void ShowNoInternetPanel();
    // The no-internet panel's close button: time scale 1 and the saved volume back.
    void HideNoInternetPanel();
    void OpenWiFiSettings();
    void ShowLoadingPanel();
    void HideLoadingPanel();

    // Test operations bound to no screen: the callbacks only write a log line.
    void ShowRewardedExample();
    void ShowAdMobRewardedWithLoadingExample();
    void ShowRewardedInterstitialExample();
    void ShowAdMobRewardedInterstitialWithLoadingExample();
    void WatchReward();

    // Start-up: consent, SDK initialisation and preloading.
    void OnConsentInfoUpdated(std::optional<bl::consent::FormError> error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<bl::consent::ConsentForm> form,
                           std::optional<bl::consent::FormError> error);
    void OnShowForm(std::optional<bl::consent::FormError> error);
    void MaxStart();
    void InitializeMaxInterstitialAds();
    void InitializeMaxRewardedAds();

    // Banner layouts: the top banners, or one top banner with a medium rectangle.
    void ShowTopBannerWithMediation();
    void ShowMediumRect();
    void ShowAdmobTopBanners();
    void HideMediumRect();
    void HideAllBanners();
    void ShowAdMobBanner1();
    void HideAdMobBanner1();
    void CreateAdMobBanner1();
    void ShowAdMobBanner2();
    void HideAdMobBanner2();
    void CreateAdMobBanner2();
    void ShowAdMobMediumRect();
    void HideADMobMediumRect();
    void CreateMediumRectBanner();
    void ShowMaxBanner();
    void HideMaxBanner();
    void ShowMaxMRECBanner();
    void HideMaxMRECBanner();
    void InitializeMaxBannerAds();
    void InitializeMaxMRecAds();
    static bl::ads::AdSize GetAdSizeFromBannerType(BannerType type);
    // Where the banners and medium rectangles on the screen now cover it, in pixels (the
    // screens keep their counters clear of them); empty when none shows.
    std::vector<bl::Rect> BannersOnScreen() const;

    // App-open ads.
    void ShowAdMobAppOpen();
    void ShowAppOpenWithMediation();
    // Blocks app-open ads for 5 s of real time; blocks overlap.
    void CanShowAppOpenAfterDelay();
    void CanShowAppOpenManually(bool Status);
    void StopShowingAppOpenAtInApp();
    void ForceStopAppOpen();
    void OnAppOpenCall();
    void HideBannersOnAppOpenAd();
    void ShowBannersAfterAppOpenAd();
    void RequestAdMobAppOpenAd();
    void ShowMaxAppOpen();
    void LoadMaxAppOpen();
    void InitilializedAppOpenAD();
    void showAppOpen_IfReady();
    // App-open ads may show: allowed and no block running.
    bool AppOpenAllowed() const { return AllowedToShowAppOpenAd && AppOpenCalls == 0; }

    // The ad-free period of the ad-free timer is running.
    bool AdFreePeriodRunning() const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    // Declared before the parts, which keep references to it.
    SignalSubscriptions subscriptions_;
    AdRevenueReports revenue_{*this};
    BannerLayout banners_{*this, revenue_, subscriptions_};
    AppOpenPacing appOpen_{*this, banners_, revenue_, subscriptions_};
    AdRequestFlow flow_{*this, banners_, units_, appOpen_};
    FullScreenUnits units_{*this, flow_, revenue_, subscriptions_};
    AdStartup startup_{*this, subscriptions_};
};

}  // namespace game
