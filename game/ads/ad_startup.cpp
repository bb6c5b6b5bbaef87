/*
 * Starts the ad services in sequence: consent, the ad network with its preloads, then mediation.
 * The consent steps form a chain of callbacks, each returning through a method of the facade and
 * holding a Ref to it that is tested first, as an answer may come after the facade is gone. A
 * missing service is logged at its start step and the remaining steps still run.
 */
#include "game/ads/ad_startup.h"

#include "engine/log/log.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/signal_subscriptions.h"

namespace game {

void AdStartup::run() {
    ads_.ShowBanner2AfterAppOpen = true;
    if (ads_.IOS_InternetConnection) ads_.IOS_InternetConnection->setActive(false);
    if (ads_.Android_InternetConnection) ads_.Android_InternetConnection->setActive(true);
    // This only begins the consent update; the steps below do not wait for its answer.
    askConsent();
    if (ads_.TestAd) {
        // The ids must be replaced before startNetworkAndPreload, which checks them and starts the
        // requests.
        useTestUnits();
        bl::logInfo("ads: the ad network's test units are in use");
    }
    startNetworkAndPreload();
    ads_.MaxStart();
}

void AdStartup::useTestUnits() {
    AdsManager& m = ads_;
    m.admobBannerAdUnitId1 = m.admobBannerAdUnitId2 = m.admobMediumRectAdUnitId =
        bl::ads::TestUnits::banner;
    m.admobInterstitialAdUnitId = m.admobInterstitialAdUnitId2 = m.admobInterstitialAdUnitId3 =
        bl::ads::TestUnits::interstitial;
    m.admobRewardedAdUnitId = bl::ads::TestUnits::rewarded;
    m.admobRewardedInterstitialAdUnitId = bl::ads::TestUnits::rewardedInterstitial;
    m.admobAppOpenAdUnitId = bl::ads::TestUnits::appOpen;
}

void AdStartup::askConsent() {
    auto* consent = ad_sdks::consent(ads_);
    if (!consent) {
        bl::logWarning("ads: no consent service; ads are requested regardless");
        return;
    }
    bl::consent::RequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings.debugGeography = bl::consent::DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = {""};
    bl::Ref<AdsManager> self(ads_);
    bl::logInfo("ads: asking for the player's consent");
    consent->update(request, [self](std::optional<bl::consent::FormError> error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void AdStartup::startNetworkAndPreload() {
    if (auto* net = ad_sdks::network(ads_)) {
        net->initialize([] { bl::logInfo("ads: the ad network is initialised"); });
        // Ad events are asked for on the main thread so that their handlers can work with engine
        // and facade objects without locking.
        net->setRaiseAdEventsOnMainThread(true);
    } else {
        bl::logWarning("ads: no ad network; its ads are skipped");
    }
    bl::logInfo("ads: preloading interstitials and the app-open ad");
    if (ads_.UsePreLoadRewarded) ads_.RequestAdMobRewarded();
    ads_.RequestAdMobInterstitial();
    // The second and third interstitial units are optional; an empty id means there is nothing to
    // request.
    if (!ads_.admobInterstitialAdUnitId2.empty()) ads_.RequestAdMobInterstitial2();
    if (!ads_.admobInterstitialAdUnitId3.empty()) ads_.RequestAdMobInterstitial3();
    if (ads_.UsePreLoadRewardedInterstitial) ads_.RequestAdMobRewardedInterstitial();
    ads_.RequestAdMobAppOpenAd();
}

// An error ends the consent chain here, with no retry; otherwise a form is loaded only if the
// service has one available.
void AdStartup::consentInfoUpdated(std::optional<bl::consent::FormError> error) {
    if (error) {
        bl::logWarning(error->toString());
        bl::logWarning(error->toString(), " ", error->message, " ", error->code);
        return;
    }
    auto* consent = ad_sdks::consent(ads_);
    if (consent && consent->isConsentFormAvailable()) ads_.LoadForm();
}

void AdStartup::loadForm() {
    auto* consent = ad_sdks::consent(ads_);
    if (!consent) return;
    bl::Ref<AdsManager> self(ads_);
    consent->loadForm([self](std::shared_ptr<bl::consent::ConsentForm> form,
                             std::optional<bl::consent::FormError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
    });
}

void AdStartup::formLoaded(std::shared_ptr<bl::consent::ConsentForm> form,
                           std::optional<bl::consent::FormError> error) {
    if (error || !form) {
        if (error) bl::logWarning(error->toString(), " ", error->message);
        return;
    }
    // The facade keeps the form because show reports back through a callback, so the form must
    // outlive this method. If consent is not required, it is kept without being shown.
    ads_.consentForm = std::move(form);
    auto* consent = ad_sdks::consent(ads_);
    if (consent && consent->consentStatus() == bl::consent::ConsentStatus::Required) {
        bl::Ref<AdsManager> self(ads_);
        ads_.consentForm->show([self](std::optional<bl::consent::FormError> dismissError) {
            if (self) self->OnShowForm(dismissError);
        });
    }
}

// Each dismissal without error loads another form, and formLoaded shows it only if the status is
// still Required. Once the player has answered, one more form is loaded but not shown, and the
// loop ends; an error ends it as well.
void AdStartup::formShown(std::optional<bl::consent::FormError> error) {
    // While consent stays required the form comes back.
    if (!error) ads_.LoadForm();
}

void AdStartup::startMediation() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) {
        bl::logWarning("ads: no mediation SDK; its ads are skipped");
        return;
    }
    bl::Ref<AdsManager> self(ads_);
    // Listening comes before initialize, since a signal raised during that call would otherwise be
    // missed and no mediation unit would be set up.
    subscriptions_.listen(sdk->initialized, [self] {
        if (!self) return;
        bl::logInfo("ads: the mediation SDK is initialised; loading its units");
        self->InitializeMaxBannerAds();
        self->InitializeMaxMRecAds();
        self->InitializeMaxInterstitialAds();
        self->InitializeMaxRewardedAds();
    });
    sdk->initialize();
    // This asks the mediation SDK about its own consent record, apart from the consent service
    // used in askConsent.
    if (!sdk->hasUserConsent()) sdk->showConsentDialog();
}

}  // namespace game
