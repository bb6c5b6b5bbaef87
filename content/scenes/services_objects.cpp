/*
 * Creates one root object for each long-lived service and, for three of them, the overlay that the
 * service shows. Each overlay has its own canvas parented to its service, starts hidden, and is
 * handed over as pointers in the component's fields, while button handlers call back into the
 * component through a Ref. The build order matters in one place: the remote configuration finds
 * the ad manager by object name, so the ad manager has to exist first.
 */
#include "content/scenes/services_objects.h"

#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "game/ads/ads_manager.h"
#include "game/rewards/ads_timer_manager.h"
#include "game/services/attribution_startup.h"
#include "game/services/fire_base_event.h"
#include "game/services/internet_checker.h"
#include "game/services/my_firebase.h"

namespace content {

using game::AdsManager;
using game::AdsTimerManager;
using game::AttributionStartup;
using game::FireBase_Event;
using game::InternetChecker;
using game::MyFirebase;

namespace {

// Above the game's screens, below the SDKs' own banners and ads.
constexpr int kAdFreeBadgeOrder = 900;
// A higher order lies on top: the no-internet panel at 960 covers the ad wait at 950, and the
// connectivity panel at 970 covers both. Keep new overlays in step with this ranking.
constexpr int kLoadingAdOrder = 950;
constexpr int kNoInternetOrder = 960;
constexpr int kConnectivityOrder = 970;

// A canvas kept with its owner, so it lives exactly as long as the service that uses it.
bl::GameObject& ownedCanvas(bl::GameObject& owner, const std::string& name, int order) {
    // ui::canvas creates a root object, so the parenting has to be done here as a second step.
    bl::GameObject& c = ui::canvas(owner.world(), name, order);
    c.transform().setParent(&owner.transform(), false);
    return c;
}

// A full-screen layer that blocks touches to whatever is behind it.
bl::GameObject& blocker(bl::GameObject& canvas, const std::string& name, float alpha) {
    // The image is what catches the touches, since a bare layer has none. Its raycastTarget is
    // left alone, whereas ui::rect turns it off. The alpha changes only how dark the layer looks.
    bl::GameObject& o = ui::layer(canvas, name);
    o.addComponent<bl::Image>().color = {0.02f, 0.03f, 0.06f, alpha};
    return o;
}

// Fills in the ad facade in three steps: starting switches, ad unit ids, then the two overlays.
// The fields are set after addComponent returns, so the component cannot rely on them in its
// constructor.
void buildAdsManager(bl::World& world) {
    bl::GameObject& root = world.createObject("AdsManager");
    auto& ads = root.addComponent<AdsManager>();

    // Remote switches until the remote configuration arrives.
    ads.adSwitchFirebase = true;
    ads.AdMobBannerADSwitch = true;
    ads.AdMobMRECADSwitch = true;
    ads.AdMobInterstitialADSwitch = true;
    ads.ADMobAppOpenADSwitch = true;
    ads.MAXBannerADSwitch = true;
    ads.MAXMRECADSwitch = true;
    ads.MAXInterstitialADSwitch = true;
    ads.MAXAppOpenADSwitch = true;
    ads.ResumeAd = true;
    // The one switch in this group that starts off.
    ads.Changeflow = false;
    ads.MenuAds = true;
    ads.CutSceneBool = true;
    ads.NextAdTimmer = true;

    ads.TestAd = true;
    ads.UseADMobBanner1 = true;
    ads.UseADMobBanner2 = true;
    // Both banners and the medium rectangle share the banner test unit, and the three interstitial
    // slots share another, so an id alone does not tell which slot an ad belongs to.
    ads.admobBannerAdUnitId1 = ads.admobBannerAdUnitId2 = ads.admobMediumRectAdUnitId =
        bl::ads::TestUnits::banner;
    ads.admobInterstitialAdUnitId = ads.admobInterstitialAdUnitId2 =
        ads.admobInterstitialAdUnitId3 = bl::ads::TestUnits::interstitial;
    ads.admobRewardedAdUnitId = bl::ads::TestUnits::rewarded;
    ads.admobRewardedInterstitialAdUnitId = bl::ads::TestUnits::rewardedInterstitial;
    ads.admobAppOpenAdUnitId = bl::ads::TestUnits::appOpen;
    ads.Android_Max_ID = {"bluelight-banner", "bluelight-mrec", "bluelight-interstitial",
                          "bluelight-rewarded", "bluelight-app-open"};

    // The wait before an ad: the game is frozen behind this.
    bl::GameObject& loadingCanvas = ownedCanvas(root, "AdLoadingCanvas", kLoadingAdOrder);
    bl::GameObject& loading = blocker(loadingCanvas, "LoadingAdPanel", 0.82f);
    // With no colour given, ui::rect adds no image; it only sets the 110x110 area that the dial
    // below stretches to fill.
    bl::GameObject& spinner =
        ui::rect(loading, "LoadingAdSpinner", {{0.5f, 0.5f}, {0, -40}, {110, 110}});
    ui::dial(spinner, "Dial");
    ads.AdStatusText = &ui::label(loading, "AdStatusText", "Loading AD...",
                                  {{0.5f, 0.5f}, {0, 60}, {700, 60}}, 40, ui::palette::text);
    ads.LoadingAdPanel = &loading;
    // Hidden only after its text and spinner are built and the facade has its pointers; activating
    // this one panel brings all of it into view.
    loading.setActive(false);

    // An ad asked for with no connection.
    bl::GameObject& offlineCanvas = ownedCanvas(root, "NoInternetCanvas", kNoInternetOrder);
    bl::GameObject& offline = blocker(offlineCanvas, "NoInternetPanel", 0.7f);
    bl::GameObject& box =
        ui::panel(offline, "NoInternetBox", {{0.5f, 0.5f}, {0, 0}, {720, 400}}, "No Internet");
    ui::label(box, "NoInternetMessage", "Connect to the internet to watch the video.",
              {{0.5f, 0}, {0, 110}, {640, 90}}, 30, ui::palette::text);
    // This row and the iOS row below use the same rectangle, 680x90 and 30 above the bottom of the
    // box, so they would overlap if both were shown. The facade receives a pointer to each.
    bl::GameObject& android =
        ui::rect(box, "Android_InternetConnection", {{0.5f, 1}, {0, -30}, {680, 90}});
    // Shared by the handlers of both rows; each tests it before calling the facade.
    bl::Ref<AdsManager> facade(&ads);
    ui::button(android, "WifiSettingsButton", "Wi-Fi Settings", {{0, 0.5f}, {20, 0}, {300, 80}})
        .onClick.add([facade] {
            if (facade) facade->OpenWiFiSettings();
        });
    ui::button(android, "NoInternetCloseButton", "Close", {{1, 0.5f}, {-20, 0}, {300, 80}},
               ui::palette::decline)
        .onClick.add([facade] {
            if (facade) facade->HideNoInternetPanel();
        });
    // This row offers only a button that closes the panel, with no way into the Wi-Fi settings.
    bl::GameObject& ios = ui::rect(box, "IOS_InternetConnection", {{0.5f, 1}, {0, -30}, {680, 90}});
    ui::button(ios, "NoInternetOkButton", "OK", {{0.5f, 0.5f}, {0, 0}, {300, 80}})
        .onClick.add([facade] {
            if (facade) facade->HideNoInternetPanel();
        });
    ads.NoInternetPanel = &offline;
    ads.Android_InternetConnection = &android;
    ads.IOS_InternetConnection = &ios;
    offline.setActive(false);
}

void buildRemoteConfig(bl::World& world) {
    auto& remote = world.createObject("MyFirebase").addComponent<MyFirebase>();
    // The remote keys carry the names of the facade's switches.
    remote.UseFacadeNamesAsKeys();
    // The name must match the one given in buildAdsManager. If no such object is found, adsData is
    // simply not assigned here, and nothing reports it. The search includes inactive objects, so a
    // disabled ad manager is still linked.
    if (bl::GameObject* facade = world.findIncludingInactive("AdsManager")) {
        remote.adsData = facade->getComponent<AdsManager>();
    }
}

void buildAdFreeTimer(bl::World& world) {
    bl::GameObject& root = world.createObject("AdsTimerManager");
    auto& timer = root.addComponent<AdsTimerManager>();
    bl::GameObject& canvas = ownedCanvas(root, "AdFreeTimerCanvas", kAdFreeBadgeOrder);
    // A small badge at the top centre. ui::rect turns off raycastTarget on its image, so the
    // background does not take touches meant for the game's screen.
    bl::GameObject& badge =
        ui::rect(canvas, "AdFreeBadge", {{0.5f, 0}, {0, 12}, {220, 44}}, ui::palette::panel);
    ui::label(badge, "AdFreeLabel", "AD-FREE", {{0, 0.5f}, {12, 0}, {110, 40}}, 22,
              ui::palette::gold, bl::TextAlign::Left);
    bl::Text& text = ui::label(badge, "AdFreeTimerText", "15:00", {{1, 0.5f}, {-12, 0}, {90, 40}},
                               26, ui::palette::text, bl::TextAlign::Right);
    timer.TIMERIMAGE = &badge;
    timer.timerText = &text;
    badge.setActive(false);
    // The text is a child of the badge but is switched off separately, so the countdown is visible
    // only once both objects have been activated.
    text.gameObject().setActive(false);
}

void buildConnectivityCheck(bl::World& world) {
    bl::GameObject& root = world.createObject("InternetChecker");
    auto& checker = root.addComponent<InternetChecker>();
    bl::GameObject& canvas = ownedCanvas(root, "InternetCheckerCanvas", kConnectivityOrder);
    // At 0.9 this is the darkest of the three blockers and hides nearly all of the screen behind
    // it.
    bl::GameObject& panel = blocker(canvas, "InternetCheckerPanel", 0.9f);
    bl::GameObject& box = ui::panel(panel, "InternetCheckerBox", {{0.5f, 0.5f}, {0, 0}, {760, 380}},
                                    "No Internet Connection");
    ui::label(box, "InternetCheckerMessage",
              "Bluelight needs a connection. The game goes on as soon as it is back.",
              {{0.5f, 0}, {0, 110}, {680, 100}}, 30, ui::palette::text);
    bl::Ref<InternetChecker> self(&checker);
    // The only button on this panel. Unlike the ad facade's no-internet box it has no close
    // button, so the player cannot dismiss the panel from here.
    ui::button(box, "InternetWifiButton", "Wi-Fi Settings", {{0.5f, 1}, {0, -36}, {340, 80}})
        .onClick.add([self] {
            if (self) self->OpenWifiSettings();
        });
    checker.noInternetPanel = &panel;
    panel.setActive(false);
}

}  // namespace

void buildServiceObjects(bl::World& world) {
    buildAdsManager(world);
    buildRemoteConfig(world);
    world.createObject("FireBase_Event").addComponent<FireBase_Event>();
    buildAdFreeTimer(world);
    buildConnectivityCheck(world);
    world.createObject("AttributionStartup").addComponent<AttributionStartup>().AppKey =
        "bluelight-development";
}

}  // namespace content
