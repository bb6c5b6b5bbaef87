#include <gtest/gtest.h>

#include "packages/consent/simulated_consent.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using game::AdsManager;

using bl::ads::AdFormat;
using bl::test::AdsFixture;

class Revenue : public AdsFixture {
  protected:
    // The unit and format stay those of an interstitial whichever event the result is passed to;
    // just the network name varies.
    bl::mediation::AdInfo impression(const std::string& network) {
        bl::mediation::AdInfo info;
        info.adUnitIdentifier = "max-inter";
        info.adFormat = "INTER";
        info.networkName = network;
        info.revenue = 0.0042;
        return info;
    }
    std::vector<bl::analytics::EventRecord> events(const std::string& service) {
        return journal->events(service);
    }
};

TEST_F(Revenue, AMediationImpressionReachesTheCloudWithItsSixParametersInOrder) {
    startedFacade();
    std::size_t before = journal->count();
    mediation->interstitial.revenuePaid.invoke("max-inter", impression("Unity Ads"));

    EXPECT_TRUE(journal->sentSince("impressionCall", "cloud", before));
    auto cloud = events("cloud");
    ASSERT_FALSE(cloud.empty());
    // An "impressionCall" record is sent too, so the order matters: "ad_impression" has to be the
    // latest one.
    const auto& last = cloud.back();
    ASSERT_EQ(last.name, "ad_impression");
    // Compared by position, so reordering the parameters fails even when all the values are right.
    const auto& params = last.fields["params"].members();
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[0], (bl::net::Json::Member{"ad_platform", "AppLovin"}));
    EXPECT_EQ(params[1], (bl::net::Json::Member{"ad_source", "Unity Ads"}));
    EXPECT_EQ(params[2], (bl::net::Json::Member{"ad_unit_name", "max-inter"}));
    EXPECT_EQ(params[3], (bl::net::Json::Member{"ad_format", "INTER"}));
    EXPECT_EQ(params[4], (bl::net::Json::Member{"value", 0.0042}));
    EXPECT_EQ(params[5], (bl::net::Json::Member{"currency", "USD"}));
}

TEST_F(Revenue, TheAttributionReportCarriesEveryField) {
    startedFacade();
    mediation->interstitial.revenuePaid.invoke("max-inter", impression("Unity Ads"));
    auto reports = events("attribution");
    ASSERT_FALSE(reports.empty());
    const bl::net::Json& r = reports.back().fields;
    EXPECT_EQ(reports.back().name, "ad_revenue");
    EXPECT_EQ(r["ad_network"].asString(), "Unity Ads");
    EXPECT_EQ(r["mediation"].asString(), "MAX");
    EXPECT_TRUE(r.has("ad_app_id"));
    EXPECT_EQ(r["ad_app_id"].asString("x"), "");
    EXPECT_EQ(r["ad_unit_id"].asString(), "max-inter");
    // The type numbers seen in these cases are 3 for an interstitial, 1 for a rewarded ad and 5
    // for a banner.
    EXPECT_EQ(r["ad_type"].asNumber(), 3);
    // The eCPM is revenue per thousand impressions: 0.0042 * 1000 = 4.2, compared with a tolerance
    // because of floating-point rounding.
    EXPECT_NEAR(r["ecpm"].asNumber(), 4.2, 1e-9);
    EXPECT_EQ(r["currency"].asString(), "USD");
    EXPECT_TRUE(r["rendered"].asBool());
    EXPECT_EQ(ads->InterstitialImpressionCount, 1);
    EXPECT_TRUE(diagnosed("Interstitial ad record an impression1"));
}

struct OwnNetworkCase {
    const char* name;
    const char* network;
};

// Names under which the ad network itself serves a mediation impression. One row ends in a space,
// so matching has to accept that spelling as well.
class OwnNetwork : public Revenue, public ::testing::WithParamInterface<OwnNetworkCase> {};

TEST_P(OwnNetwork, AnImpressionServedByTheAdNetworkItselfSkipsTheCloudButNotAttribution) {
    startedFacade();
    std::size_t before = journal->count();
    mediation->rewarded.revenuePaid.invoke("max-rewarded", impression(GetParam().network));
    EXPECT_FALSE(journal->sentSince("ad_impression", "cloud", before));
    EXPECT_FALSE(journal->sentSince("impressionCall", "cloud", before));
    EXPECT_TRUE(journal->sentSince("ad_revenue", "attribution", before));
    // The type is 1 although the info's format says "INTER", so it does not come from the format
    // string.
    EXPECT_EQ(events("attribution").back().fields["ad_type"].asNumber(), 1);
}

INSTANTIATE_TEST_SUITE_P(Facade, OwnNetwork,
                         ::testing::Values(OwnNetworkCase{"GoogleAdMob", "Google AdMob"},
                                           OwnNetworkCase{"GoogleAdMobWithSpace", "Google AdMob "},
                                           OwnNetworkCase{"AdMob", "AdMob"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Revenue, ANetworkBannerPaidFiveThousandMicrosReportsAnEcpmOfFive) {
    // Without a mediation banner, the top layout falls back to the network banner whose paid event
    // is needed here.
    fill(*mediationAnswers, AdFormat::Banner, 0);
    AdsManager& m = startedFacade();
    m.UseADMobBanner1 = true;
    m.ReportBannerRevenue = true;
    m.ShowTopBannerWithMediation();
    ASSERT_NE(m.admobBannerView1, nullptr);
    std::size_t before = journal->count();
    // Fired on the view straight after its creation; the handler is attached by then, so no load
    // is needed. 5000 micros are 0.005 USD, and times 1000 that gives an eCPM of 5.
    m.admobBannerView1->paid.invoke({5000, "USD", bl::ads::AdValue::Precision::Precise});
    ASSERT_TRUE(journal->sentSince("ad_revenue", "attribution", before));
    auto reports = events("attribution");
    const bl::net::Json& r = reports.back().fields;
    EXPECT_EQ(r["ecpm"].asNumber(), 5);
    EXPECT_EQ(r["ad_network"].asString(), "AdMob");
    EXPECT_EQ(r["mediation"].asString(), "Google");
    EXPECT_EQ(r["ad_type"].asNumber(), 5);
    EXPECT_EQ(r["ad_unit_id"].asString(), bl::ads::TestUnits::banner);
}

TEST_F(Revenue, BannerRevenueIsReportedOnlyWhenAskedFor) {
    fill(*mediationAnswers, AdFormat::Banner, 0);
    AdsManager& m = startedFacade();
    m.UseADMobBanner1 = true;
    // ReportBannerRevenue keeps its default here; the rest matches the case above, so the flag
    // alone makes the difference.
    m.ShowTopBannerWithMediation();
    std::size_t before = journal->count();
    m.admobBannerView1->paid.invoke({5000, "USD", bl::ads::AdValue::Precision::Precise});
    EXPECT_FALSE(journal->sentSince("ad_revenue", "attribution", before));
}

// ---------------------------------------------------------------------------------------------
// Start-up.

TEST_F(AdsFixture, StartUpUsesTheTestUnitsAndPreloads) {
    AdsManager& m = makeFacade();
    // Set before the first frame, because start-up is what overwrites the unit ids.
    m.admobInterstitialAdUnitId = "ca-app-pub-real/1";
    game.step();
    EXPECT_EQ(m.admobInterstitialAdUnitId, bl::ads::TestUnits::interstitial);
    EXPECT_EQ(m.admobAppOpenAdUnitId, bl::ads::TestUnits::appOpen);
    EXPECT_EQ(m.admobRewardedAdUnitId, bl::ads::TestUnits::rewarded);
    EXPECT_EQ(asked(network->requests(), "load interstitial"), 3);
    EXPECT_EQ(asked(network->requests(), "load app_open"), 1);
    EXPECT_EQ(asked(network->requests(), "load rewarded"), 0) << "loaded on demand";
    EXPECT_TRUE(m.ShowBanner2AfterAppOpen);
    // Enough for the mediation to initialise and then finish its 0.5 s loads.
    game.runFor(1);
    EXPECT_TRUE(mediation->isInitialized());
    EXPECT_TRUE(mediation->hasUserConsent());
    EXPECT_TRUE(mediation->isReady(AdFormat::Interstitial, "max-inter"));
    EXPECT_TRUE(mediation->isReady(AdFormat::Rewarded, "max-rewarded"));
}

TEST_F(AdsFixture, ASecondFacadeRemovesItselfAndTheFirstStays) {
    AdsManager& first = makeFacade();
    bl::GameObject& copy = game.world().createObject("AdsManagerCopy");
    copy.addComponent<AdsManager>();
    // The copy finds the first instance during its start-up and destroys its whole object, not
    // just the component.
    game.step();
    EXPECT_EQ(AdsManager::Instance, &first);
    EXPECT_EQ(game.world().find("AdsManagerCopy"), nullptr);
}

TEST_F(AdsFixture, AFacadeThatIsGoneHearsNothingMoreFromTheSdks) {
    AdsManager& m = startedFacade();
    game.world().destroy(m.gameObject());
    game.step();
    ASSERT_FALSE(AdsManager::Instance);
    std::size_t before = journal->count();
    bl::mediation::AdInfo info;
    info.networkName = "Unity Ads";
    mediation->interstitial.revenuePaid.invoke("max-inter", info);
    mediation->interstitial.loadFailed.invoke("max-inter", {});
    mediation->banner.loaded.invoke("max-banner", info);
    mediation->receivedReward.invoke("max-rewarded", {}, {});
    // Longer than the 2 s first retry, so a retry started by the failed load would have had time
    // to run.
    game.runFor(5);
    EXPECT_EQ(journal->count(), before) << "no report from a facade that is gone";
}

TEST_F(AdsFixture, TheMediationAppOpenSetUpShowsItOrLoadsIt) {
    AdsManager& m = startedFacade();
    // Lets the start-up block pass, so that the block seen later comes from this ad's display.
    game.runFor(6);
    m.ShowTopBannerWithMediation();
    ASSERT_TRUE(mediation->bannerOnScreen(AdFormat::Banner, "max-banner"));
    int loads = asked(mediation->requests(), "load app_open");
    // With nothing loaded, the set-up call requests an ad and shows none; the next call finds it
    // ready.
    m.InitilializedAppOpenAD();
    EXPECT_EQ(asked(mediation->requests(), "load app_open"), loads + 1) << "not ready yet";
    EXPECT_EQ(mediationShows("APPOPEN"), 0);
    game.runFor(kLatency + 0.1);
    m.showAppOpen_IfReady();
    EXPECT_EQ(mediationShows("APPOPEN"), 1);
    EXPECT_FALSE(mediation->bannerOnScreen(AdFormat::Banner, "max-banner"));
    EXPECT_FALSE(m.AppOpenAllowed()) << "its display starts a block";
    // The ad closes after 2 s. Its close brings the banner back and requests the next ad, hence
    // two loads above the starting count.
    game.runFor(kShow + 0.2);
    EXPECT_TRUE(mediation->bannerOnScreen(AdFormat::Banner, "max-banner")) << "back on close";
    EXPECT_EQ(asked(mediation->requests(), "load app_open"), loads + 2) << "loaded again on close";
}

TEST_F(AdsFixture, ConsentIsAskedInTheEuropeanAreaAndTheFormReturnsUntilAnswered) {
    // SetUp() adds no consent system, so the other cases start without one. It has to be in place
    // before the facade's first frame, which asks for it.
    auto& consent =
        game.engine().addSystem(std::make_unique<bl::consent::SimulatedConsent>(game.engine()));
    makeFacade();
    // Looks while the form is still unanswered; by 3 s in total the answer has been given.
    game.runFor(0.5);
    EXPECT_EQ(consent.consentStatus(), bl::consent::ConsentStatus::Required);
    game.runFor(2.5);
    EXPECT_EQ(consent.consentStatus(), bl::consent::ConsentStatus::Obtained);
    EXPECT_EQ(game.loggedCount("consent: showing the test consent form"), 1u)
        << "loaded again after the answer, the form is not shown again";
}

TEST_F(AdsFixture, ConsentErrorsAreLoggedAndAdsAreRequestedRegardless) {
    game.engine().addSystem(std::make_unique<bl::consent::SimulatedConsent>(game.engine()));
    // Offline before the first frame, so the consent request fails during start-up.
    net->online = false;
    makeFacade();
    game.runFor(1);
    EXPECT_TRUE(game.logged("FormError(code 2) Network unavailable. 2"));
    // The three start-up loads go out even though consent ended in an error.
    EXPECT_EQ(asked(network->requests(), "load interstitial"), 3);
}

}  // namespace
