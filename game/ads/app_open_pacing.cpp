/*
 * Shows and loads app-open ads from both sources and spaces them with counted 5-second blocks. A
 * return to the foreground enters through resume, which picks a source; the SDK events then hide
 * banners, start blocks and load the next ad. The permission flag, the block count and the record
 * of hidden banners are facade fields, so other parts can start a block or read them. hideBanners
 * must run before restoreBanners, which acts only on what it recorded.
 */
#include "game/ads/app_open_pacing.h"

#include <string>

#include "game/ads/ad_revenue_reports.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_layout.h"
#include "game/ads/signal_subscriptions.h"
#include "game/state/editor_logger.h"

namespace game {

using bl::ads::AdFormat;

// The count makes blocks overlap correctly. With blocks started at 0 s and 3 s, the first ends at
// 5 s and sets the flag to true, but the count is still 1, so AppOpenAllowed stays false until 8
// s.
void AppOpenPacing::block() {
    ads_.AllowedToShowAppOpenAd = false;
    ++ads_.AppOpenCalls;
    bl::Ref<AdsManager> self(ads_);
    // Real time is needed because the game may be frozen behind the loading panel, where a
    // game-time delay would not advance.
    ads_.invokeRealtime("CanShowAppOpenAfterDelay", AdsManager::kAppOpenBlockSeconds, [self] {
        if (!self) return;
        self->AllowedToShowAppOpenAd = true;
        --self->AppOpenCalls;
    });
}

void AppOpenPacing::resume() {
    if (!ads_.adSwitchFirebase || !ads_.AppOpenAllowed() || !ads_.HasInternet()) return;
    if (ad_sdks::mediationReady(ads_, AdFormat::AppOpen, ads_.maxID.AppOpenAdUnitId) &&
        ads_.MAXAppOpenADSwitch && !ads_.UseOnlyADMobAppOpen) {
        showMediationAd();
    } else if (ads_.ADMobAppOpenADSwitch) {
        // The preference is used up by one resume: the next one may choose mediation again.
        ads_.UseOnlyADMobAppOpen = false;
        showNetworkAd();
    }
}

void AppOpenPacing::showMediationAd() {
    // Must be tested before block(), which makes AppOpenAllowed false at once.
    if (!ads_.AppOpenAllowed()) return;
    block();
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->show(AdFormat::AppOpen, ads_.maxID.AppOpenAdUnitId, "");
}

void AppOpenPacing::showNetworkAd() {
    if (!ads_.AppOpenAllowed()) return;
    auto& ad = ads_.admobAppOpenAd;
    if (ad && ad->canShow()) {
        hideBanners();
        // Set before show(), because the impression listener reads it. A second hideBanners would
        // clear the records, find every banner hidden and leave nothing to restore.
        bannersHiddenForNetworkAd_ = true;
        ad->show();
        block();
    } else {
        requestNetworkAd();
    }
}

void AppOpenPacing::requestNetworkAd() {
    auto* net = ad_sdks::network(ads_);
    if (!net) return;
    bl::Ref<AdsManager> self(ads_);
    net->load(
        AdFormat::AppOpen, ads_.admobAppOpenAdUnitId,
        [this, self](std::shared_ptr<bl::ads::FullScreenAd> ad, const bl::ads::AdError& error) {
            if (!self) return;
            if (error.code != 0 || !ad) {
                EditorLogger::Log("AdMob App Open Ad Failed to Load: " + error.message +
                                  " (Code: " + std::to_string(error.code) + ")");
                return;
            }
            // The block also covers the fresh ad itself: showNetworkAd refuses it for the first 5
            // s.
            block();
            if (ads_.admobAppOpenAd) ads_.admobAppOpenAd->destroy();
            ads_.admobAppOpenAd = ad;
            // The listener is stored in the ad, so capturing a shared pointer would make the ad
            // keep itself alive.
            std::weak_ptr<bl::ads::FullScreenAd> weak = ad;
            ad->closed.add([this, self, weak] {
                if (!self) return;
                // Clears the field only if it still holds the closed ad; a newer one stays.
                if (ads_.admobAppOpenAd == weak.lock()) ads_.admobAppOpenAd = nullptr;
                bannersHiddenForNetworkAd_ = false;
                requestNetworkAd();
                restoreBanners();
                block();
            });
            ad->failedToShow.add([](const bl::ads::AdError& showError) {
                EditorLogger::Log("AdMob App Open Ad Failed to Show: " + showError.message +
                                  " (Code: " + std::to_string(showError.code) + ")");
            });
            ad->impression.add([this, self] {
                if (!self) return;
                if (!bannersHiddenForNetworkAd_) hideBanners();
                block();
            });
            ad->clicked.add([] { EditorLogger::Log("AdMob App Open Ad clicked"); });
        });
}

void AppOpenPacing::hideBanners() {
    AdsManager& m = ads_;
    m.ShowBanner1AfterAppOpen = false;
    m.ShowBanner2AfterAppOpen = false;
    m.ShowBigBannerAfterAppOpen = false;
    // Visibility must be recorded before the hide call, which sets the very flag tested here.
    if (m.isBanner2Created && !m.isBanner2Hidden) {
        m.ShowBanner2AfterAppOpen = true;
        banners_.hideBanner2();
    }
    if (m.isBanner1Created && !m.isBanner1Hidden) {
        m.ShowBanner1AfterAppOpen = true;
        banners_.hideBanner1();
    } else if (m.isMediumRectCreated && !m.isMediumRectHidden) {
        m.ShowBigBannerAfterAppOpen = true;
    }
    if (m.admobMediumRectBannerView) banners_.hideNetworkMediumRect();
    if (m.MaxBannerADLoaded) banners_.hideMediationBanner();
}

void AppOpenPacing::restoreBanners() {
    // The rectangle layout returns only when neither top banner was recorded; with no record at
    // all nothing is shown.
    if (ads_.ShowBanner1AfterAppOpen || ads_.ShowBanner2AfterAppOpen) {
        banners_.showTopBanners();
    } else if (ads_.ShowBigBannerAfterAppOpen) {
        banners_.showMediumRectLayout();
    }
}

void AppOpenPacing::loadMediationAd() {
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->load(AdFormat::AppOpen, ads_.maxID.AppOpenAdUnitId);
}

void AppOpenPacing::setUpMediationAd() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) return;
    bl::mediation::FormatEvents& e = sdk->appOpen;
    using Info = bl::mediation::AdInfo;
    subscriptions_.listen(e.hidden, [this](const std::string&, const Info&) {
        banners_.showNetworkTopBanners();
        loadMediationAd();
    });
    subscriptions_.listen(e.revenuePaid, [this](const std::string&, const Info& info) {
        revenue_.fullScreenPaid(info, AdRevenueReports::kAppOpen);
    });
    subscriptions_.listen(e.displayed, [this](const std::string&, const Info&) {
        hideBanners();
        block();
    });
    subscriptions_.listen(e.hidden, [this](const std::string&, const Info&) {
        banners_.showTopBanners();
        block();
    });
    // Runs after the listeners are registered, so that they receive the events it causes. Usually
    // nothing is loaded yet, and it starts the first load.
    showMediationAdIfReady();
}

void AppOpenPacing::showMediationAdIfReady() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) return;
    if (sdk->isReady(AdFormat::AppOpen, ads_.maxID.AppOpenAdUnitId)) {
        banners_.hideMediationBanner();
        sdk->show(AdFormat::AppOpen, ads_.maxID.AppOpenAdUnitId, "");
    } else {
        loadMediationAd();
    }
}

}  // namespace game
