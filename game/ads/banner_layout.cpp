/*
 * Switches the screen between two layouts, top banners or a top banner with a medium rectangle,
 * and creates the views of both ad sources. Each layout prefers the mediation banner when one has
 * loaded and its switch is on, and otherwise falls back to the ad-network views, which are created
 * on first use. Created, hidden and loaded flags on the facade stand for the state of the views,
 * and SDK events update them after the calls have returned. HideMediumRectAtAllCost links the two
 * layouts: hiding the ad-network rectangle sets it, and entering the rectangle layout clears it.
 */
#include "game/ads/banner_layout.h"

#include "engine/core/ref.h"
#include "game/ads/ad_revenue_reports.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/signal_subscriptions.h"
#include "game/state/editor_logger.h"

namespace game {

using bl::ads::AdFormat;

bl::ads::AdSize BannerLayout::sizeOf(BannerType type) {
    switch (type) {
        case BannerType::Simple:
            return bl::ads::AdSize::banner();
        case BannerType::FullWidth:
        case BannerType::Native:
            return bl::ads::AdSize::fullWidthBanner();
    }
    // Reached only by a value outside the enumeration, for instance a bad number from scene data;
    // it is treated as Simple.
    return bl::ads::AdSize::banner();
}

// Both are needed: the loaded flag follows the SDK's events, while the remote switch can turn the
// banner off after it has loaded.
bool BannerLayout::mediationBannerServes() const {
    return ads_.MaxBannerADLoaded && ads_.MAXBannerADSwitch;
}

void BannerLayout::showTopBanners() {
    // Recorded even when the master switch is off, because the field tells which layout was asked
    // for.
    ads_.ShowingMediumRectNow = false;
    if (!ads_.adSwitchFirebase) return;
    if (mediationBannerServes()) {
        showMediationBanner();
        hideBanner1();
        hideBanner2();
    } else {
        // The ad-network banners may be created here, so the first call can return before anything
        // is visible.
        showBanner1();
        showBanner2();
        hideMediationBanner();
    }
    // Needed even if no rectangle exists yet: it sets the flag that makes later
    // showNetworkMediumRect calls return at once.
    hideNetworkMediumRect();
    hideMediationMediumRect();
}

void BannerLayout::showMediumRectLayout() {
    ads_.ShowingMediumRectNow = true;
    if (!ads_.adSwitchFirebase) return;
    // With both ad-network banners in use, banner 2 alone stays beside the rectangle. With just
    // banner 1 in use, this step leaves it up.
    if (ads_.UseADMobBanner1 && ads_.UseADMobBanner2) hideBanner1();
    if (mediationBannerServes()) {
        showMediationBanner();
        hideBanner1();
        hideBanner2();
    } else {
        showBanner2();
    }
    // Must come before showNetworkMediumRect, which returns at once while the flag is set. No
    // other method of this class clears it.
    ads_.HideMediumRectAtAllCost = false;
    // A mediation rectangle that is switched on but has not loaded yields to the ad-network one,
    // so a slow or failed load does not by itself leave the place empty.
    if (ads_.MAXMRECADSwitch && ads_.MaxMRecADLoaded) {
        showMediationMediumRect();
    } else if (ads_.AdMobMRECADSwitch) {
        showNetworkMediumRect();
    }
}

void BannerLayout::showNetworkTopBanners() {
    showBanner1();
    showBanner2();
    hideNetworkMediumRect();
}

void BannerLayout::hideMediumRects() {
    hideNetworkMediumRect();
    hideMediationMediumRect();
}

void BannerLayout::hideAll() {
    hideBanner1();
    hideBanner2();
    hideMediationBanner();
    hideMediumRects();
}

// Goes by the hidden flag: a banner that already counts as visible is left alone, and bringing a
// hidden one back also hides the ad-network rectangle.
void BannerLayout::showBanner1() {
    if (!ads_.UseADMobBanner1) return;
    if (!ads_.isBanner1Created) {
        // It shows once it has loaded.
        createBanner1();
        return;
    }
    if (ads_.isBanner1Hidden && ads_.admobBannerView1) {
        ads_.admobBannerView1->show();
        ads_.admobBannerView1->setPosition(ads_.banner1Position);
        ads_.isBanner1Hidden = false;
        hideNetworkMediumRect();
    }
}

void BannerLayout::hideBanner1() {
    // Without a view the hidden flag must stay untouched, since it describes an existing view.
    if (!ads_.UseADMobBanner1 || !ads_.admobBannerView1) return;
    ads_.admobBannerView1->hide();
    ads_.isBanner1Hidden = true;
}

void BannerLayout::createBanner1() {
    auto* net = ad_sdks::network(ads_);
    if (!ads_.UseADMobBanner1 || ads_.isBanner1Created || !net) return;
    // The reference is bound to the facade's field, so the listeners below are added to the view
    // that the show and hide methods will use.
    auto& view = ads_.admobBannerView1 = net->createBanner(
        ads_.admobBannerAdUnitId1, sizeOf(ads_.banner1Type), ads_.banner1Position);
    bl::Ref<AdsManager> self(ads_);
    view->loaded.add([self] {
        if (!self) return;
        if (!(self->HideMediumRectAtAllCost && self->isMediumRectHidden)) self->HideAdMobBanner1();
    });
    view->loadFailed.add([](const bl::ads::AdError& error) {
        EditorLogger::Log("AdMob Banner1 Failed to Load: " + error.message);
    });
    // The listener uses this, which is a part inside the facade, so it may be touched only while
    // self is still present.
    view->paid.add([this, self](const bl::ads::AdValue& value) {
        if (self) revenue_.networkBannerPaid(self->admobBannerAdUnitId1, value);
    });
    // Comes after the listeners, so that no result of the load can be missed.
    view->loadAd();
    // Set when the load starts, not when it ends, so that a second showBanner1 in the meantime
    // does not create another view.
    ads_.isBanner1Created = true;
    ads_.isBanner1Hidden = false;
}

void BannerLayout::showBanner2() {
    if (!ads_.UseADMobBanner2) return;
    if (!ads_.isBanner2Created) {
        createBanner2();
        return;
    }
    // Unlike banner 1, shown whenever its view exists, and the MREC is left as it is.
    if (ads_.admobBannerView2) {
        ads_.admobBannerView2->show();
        ads_.admobBannerView2->setPosition(ads_.banner2Position);
        ads_.isBanner2Hidden = false;
    }
}

void BannerLayout::hideBanner2() {
    if (!ads_.UseADMobBanner2 || !ads_.admobBannerView2) return;
    ads_.admobBannerView2->hide();
    ads_.isBanner2Hidden = true;
}

void BannerLayout::createBanner2() {
    auto* net = ad_sdks::network(ads_);
    if (!ads_.UseADMobBanner2 || ads_.isBanner2Created || !net) return;
    auto& view = ads_.admobBannerView2 = net->createBanner(
        ads_.admobBannerAdUnitId2, sizeOf(ads_.banner2Type), ads_.banner2Position);
    bl::Ref<AdsManager> self(ads_);
    view->loadFailed.add([](const bl::ads::AdError& error) {
        EditorLogger::Log("AdMob Banner2 Failed to Load: " + error.message);
    });
    view->paid.add([this, self](const bl::ads::AdValue& value) {
        if (self) revenue_.networkBannerPaid(self->admobBannerAdUnitId2, value);
    });
    view->loadAd();
    ads_.isBanner2Created = true;
    ads_.isBanner2Hidden = false;
}

// Three cases: no view yet creates one, a hidden view is shown again, and a view still loading or
// already visible is left alone. The creating flag keeps repeated calls during a load from
// starting a second one.
void BannerLayout::showNetworkMediumRect() {
    if (ads_.HideMediumRectAtAllCost) return;
    if (!ads_.isMediumRectCreated && !ads_.isMediumRectCreating) {
        ads_.isMediumRectCreating = true;
        createNetworkMediumRect();
        return;
    }
    if (ads_.isMediumRectHidden && ads_.admobMediumRectBannerView) {
        ads_.admobMediumRectBannerView->show();
        ads_.isMediumRectHidden = false;
        // The counterpart of showBanner1, which hides the rectangle when it brings banner 1 back.
        hideBanner1();
    }
}

void BannerLayout::hideNetworkMediumRect() {
    // Set before the view is looked at, so that a rectangle still loading is covered too: its
    // loaded listener reads this flag.
    ads_.HideMediumRectAtAllCost = true;
    if (ads_.isMediumRectCreated && ads_.admobMediumRectBannerView) {
        ads_.admobMediumRectBannerView->hide();
        ads_.isMediumRectHidden = true;
    }
}

void BannerLayout::createNetworkMediumRect() {
    auto* net = ad_sdks::network(ads_);
    if (!net) {
        // Given back so that a later call can try again; left true, it would keep
        // showNetworkMediumRect from ever creating the view.
        ads_.isMediumRectCreating = false;
        return;
    }
    // A view whose load failed is replaced by the fresh one.
    if (ads_.admobMediumRectBannerView) ads_.admobMediumRectBannerView->destroy();
    auto& view = ads_.admobMediumRectBannerView = net->createBanner(
        ads_.admobMediumRectAdUnitId, bl::ads::AdSize::mediumRectangle(), ads_.mediumRectPosition);
    bl::Ref<AdsManager> self(ads_);
    view->loaded.add([self] {
        if (!self) return;
        AdsManager& m = *self;
        // Unlike the banners, the rectangle counts as created only once it has loaded. After a
        // failure both flags are false, and the next showNetworkMediumRect starts afresh.
        m.isMediumRectCreated = true;
        m.isMediumRectCreating = false;
        // Left the MREC layout while it loaded: it is hidden on arrival.
        if (m.HideMediumRectAtAllCost && m.isBanner1Created && !m.isBanner1Hidden) {
            m.HideADMobMediumRect();
        }
    });
    view->loadFailed.add([self](const bl::ads::AdError& error) {
        EditorLogger::Log("AdMob MediumRect Failed to Load: " + error.message);
        if (self) self->isMediumRectCreating = false;
    });
    view->paid.add([this, self](const bl::ads::AdValue& value) {
        if (self) revenue_.networkBannerPaid(self->admobMediumRectAdUnitId, value);
    });
    view->loadAd();
}

// Gathers at most five rectangles: three from the ad-network views and two from mediation. Missing
// views, a missing SDK and empty frames add nothing, so banner 2 with a mediation rectangle gives
// two entries.
std::vector<bl::Rect> BannerLayout::framesOnScreen() const {
    std::vector<bl::Rect> frames;
    auto add = [&frames](std::optional<bl::Rect> frame) {
        if (frame) frames.push_back(*frame);
    };
    for (const auto* view :
         {&ads_.admobBannerView1, &ads_.admobBannerView2, &ads_.admobMediumRectBannerView}) {
        if (*view) add((*view)->frame());
    }
    if (const auto* sdk = ad_sdks::mediation(ads_)) {
        add(sdk->bannerFrame(AdFormat::Banner, ads_.maxID.bannerAdUnitId));
        add(sdk->bannerFrame(AdFormat::MediumRectangle, ads_.maxID.mrecAdUnitId));
    }
    return frames;
}

void BannerLayout::showMediationBanner() {
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->showBanner(AdFormat::Banner, ads_.maxID.bannerAdUnitId);
}

void BannerLayout::hideMediationBanner() {
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->hideBanner(AdFormat::Banner, ads_.maxID.bannerAdUnitId);
}

void BannerLayout::showMediationMediumRect() {
    // Checked on showing but not on hiding, so a rectangle already up can still be taken down
    // after the switch goes off.
    if (!ads_.MAXMRECADSwitch) return;
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->showBanner(AdFormat::MediumRectangle, ads_.maxID.mrecAdUnitId);
}

void BannerLayout::hideMediationMediumRect() {
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->hideBanner(AdFormat::MediumRectangle, ads_.maxID.mrecAdUnitId);
}

void BannerLayout::setUpMediationBanner() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) return;
    // Refers into maxID, so awake must have copied the ids before this runs.
    const std::string& unit = ads_.maxID.bannerAdUnitId;
    sdk->createBanner(AdFormat::Banner, unit, ads_.bannerPosition);
    sdk->setBannerPlacement(AdFormat::Banner, unit, AdsManager::kPlacement);
    bl::mediation::FormatEvents& e = sdk->banner;
    // The ad-network banners make way as soon as the mediation banner loads, and the flag makes
    // the next layout call choose mediation. The listener itself does not show the banner.
    subscriptions_.listen(e.loaded, [this](const std::string&, const bl::mediation::AdInfo&) {
        hideBanner1();
        hideBanner2();
        ads_.MaxBannerADLoaded = true;
    });
    // After a failed load mediationBannerServes is false, so the next layout call returns to the
    // ad-network banners.
    subscriptions_.listen(e.loadFailed,
                          [this](const std::string&, const bl::mediation::ErrorInfo&) {
                              ads_.MaxBannerADLoaded = false;
                          });
    subscriptions_.listen(e.revenuePaid,
                          [this](const std::string&, const bl::mediation::AdInfo& info) {
                              revenue_.bannerPaid(info, AdRevenueReports::kBanner);
                          });
}

void BannerLayout::setUpMediationMediumRect() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) return;
    const std::string& unit = ads_.maxID.mrecAdUnitId;
    sdk->createBanner(AdFormat::MediumRectangle, unit, ads_.MediumRectanglePosition);
    sdk->setBannerPlacement(AdFormat::MediumRectangle, unit, AdsManager::kPlacement);
    bl::mediation::FormatEvents& e = sdk->mrec;
    // Only notes that the rectangle is available; showMediumRectLayout reads the flag the next
    // time it is called.
    subscriptions_.listen(e.loaded, [this](const std::string&, const bl::mediation::AdInfo&) {
        ads_.MaxMRecADLoaded = true;
    });
    subscriptions_.listen(e.loadFailed,
                          [this](const std::string&, const bl::mediation::ErrorInfo&) {
                              ads_.MaxMRecADLoaded = false;
                          });
    subscriptions_.listen(e.revenuePaid,
                          [this](const std::string&, const bl::mediation::AdInfo& info) {
                              revenue_.bannerPaid(info, AdRevenueReports::kMediumRect);
                          });
}

}  // namespace game
