/*
 * Runs MyFirebase against a scripted network and a scripted remote config service, and checks how
 * it leaves the fourteen ad switches of AdsManager. Control goes from a network probe to the
 * dependency check, then to the defaults and the fetch, and last to reading the values; a table
 * row can make any of these fail. Switch states are written as patterns of 14 characters, so one
 * string comparison covers the whole facade. A second suite follows the successful path step by
 * step and checks which thread does what.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/ads/ads_manager.h"
#include "game/services/my_firebase.h"
#include "packages/analytics/cloud_analytics.h"
#include "tests/game/services/scripted_network.h"
#include "tests/game/services/scripted_remote_config.h"
#include "tests/support/headless_game.h"

namespace {

using game::AdsManager;
using game::MyFirebase;

using bl::analytics::DependencyStatus;
using bl::analytics::LastFetchStatus;
using bl::test::HeadlessGame;

// The fourteen facade switches, in the order the keys are read.
constexpr bool AdsManager::*kFacade[] = {
    &AdsManager::adSwitchFirebase,     &AdsManager::AdMobBannerADSwitch,
    &AdsManager::AdMobMRECADSwitch,    &AdsManager::AdMobInterstitialADSwitch,
    &AdsManager::ADMobAppOpenADSwitch, &AdsManager::MAXBannerADSwitch,
    &AdsManager::MAXMRECADSwitch,      &AdsManager::MAXInterstitialADSwitch,
    &AdsManager::MAXAppOpenADSwitch,   &AdsManager::ResumeAd,
    &AdsManager::Changeflow,           &AdsManager::MenuAds,
    &AdsManager::CutSceneBool,         &AdsManager::NextAdTimmer,
};
// The position is the link between these keys, kFacade, the key fields filled in SetUp and the
// characters of a pattern. A switch added or moved in one of them must be added or moved in the
// others.
constexpr const char* kKeys[] = {"adSwitchFirebase",     "AdMobBannerADSwitch",
                                 "AdMobMRECADSwitch",    "AdMobInterstitialADSwitch",
                                 "ADMobAppOpenADSwitch", "MAXBannerADSwitch",
                                 "MAXMRECADSwitch",      "MAXInterstitialADSwitch",
                                 "MAXAppOpenADSwitch",   "ResumeAd",
                                 "Changeflow",           "MenuAds",
                                 "CutSceneBool",         "NextAdTimmer"};

// A switch pattern: 14 characters, '1' on, '0' off, in the order above.
using Pattern = const char*;

// The defaults describe a run in which each stage succeeds, so a row differs from them just where
// it makes something fail. A null unreadable means that no key throws when it is read.
struct OutcomeCase {
    const char* name;
    bool probeSucceeds = true;
    bool serviceInstalled = true;
    DependencyStatus dependencies = DependencyStatus::Available;
    bool defaultsThrow = false;
    LastFetchStatus fetchStatus = LastFetchStatus::Success;
    const char* unreadable = nullptr;
    Pattern expected = "";
    const char* logLine = "";
};

// Scene values: the ad switches mixed, so both "set true" and "set false" show.
constexpr Pattern kScene = "10101010101010";
// What the service holds (MenuAds and CutSceneBool absent, so they read false).
constexpr Pattern kService = "01010101010001";

// Builds the game for one table row. config stays null when the row has no service installed, so a
// test that reads it needs a row with the service.
class RemoteConfigOutcome : public ::testing::TestWithParam<OutcomeCase> {
  protected:
    HeadlessGame game;
    bl::test::ScriptedNetwork* net = nullptr;
    bl::test::ScriptedRemoteConfig* config = nullptr;
    AdsManager* facade = nullptr;
    MyFirebase* remote = nullptr;

    // The network and the services are added before MyFirebase exists, and its keys and facade are
    // set before the first step, because the probe goes out as soon as it starts.
    void SetUp() override {
        const OutcomeCase& c = GetParam();
        bl::Engine& e = game.engine();
        net = &e.addSystem(std::make_unique<bl::test::ScriptedNetwork>(e));
        net->requestsSucceed = c.probeSucceeds;
        e.addSystem(
            std::make_unique<bl::analytics::CloudAnalytics>(e, bl::analytics::EventOutputs{}));
        if (c.serviceInstalled) {
            config = &e.addSystem(std::make_unique<bl::test::ScriptedRemoteConfig>(e));
            config->dependencies = c.dependencies;
            config->defaultsThrow = c.defaultsThrow;
            config->fetchStatus = c.fetchStatus;
            if (c.unreadable) config->unreadable = c.unreadable;
            for (int i = 0; i < 14; ++i) {
                // Left out and not stored as false, to show what an absent key does. CutSceneBool
                // is on in the scene and must end up off, so the absent key overwrites it.
                if (i == 11 || i == 12) continue;  // MenuAds, CutSceneBool absent
                config->values[kKeys[i]] = kService[i] == '1';
            }
        }
        // A facade that does nothing else: it is never started.
        bl::GameObject& ads = e.world().createObject("AdsManager");
        // Must come before the component is added, so that AdsManager never sees an active object.
        ads.setActive(false);
        facade = &ads.addComponent<AdsManager>();
        for (int i = 0; i < 14; ++i)
            facade->*kFacade[i] = kScene[i] == '1';

        remote = &e.world().createObject("MyFirebase").addComponent<MyFirebase>();
        // Listed by position, because some fields are named differently from their keys:
        // MainMenuAdString holds "MenuAds" and CutSceneString holds "CutSceneBool".
        std::string MyFirebase::*keys[] = {&MyFirebase::adSwitchFirebasestring,
                                           &MyFirebase::AdMobBannerADSwitchstring,
                                           &MyFirebase::AdMobMRECADSwitchstring,
                                           &MyFirebase::AdMobInterstitialADSwitchstring,
                                           &MyFirebase::ADMobAppOpenADSwitchstring,
                                           &MyFirebase::MAXBannerADSwitchstring,
                                           &MyFirebase::MAXMRECADSwitchstring,
                                           &MyFirebase::MAXInterstitialADSwitchstring,
                                           &MyFirebase::MAXAppOpenADSwitchstring,
                                           &MyFirebase::ResumeAdString,
                                           &MyFirebase::ChangeFlowString,
                                           &MyFirebase::MainMenuAdString,
                                           &MyFirebase::CutSceneString,
                                           &MyFirebase::NextAdTimmerString};
        for (int i = 0; i < 14; ++i)
            remote->*keys[i] = kKeys[i];
        remote->adsData = facade;
    }

    // Writes the facade in the order of the patterns, so the place of a wrong character in a
    // failure gives the switch: the third is AdMobMRECADSwitch. Scene and service patterns differ
    // everywhere but at MenuAds, so a switch that was left alone is easy to tell from one that was
    // read.
    std::string switches() const {
        std::string s;
        for (auto field : kFacade)
            s += facade->*field ? '1' : '0';
        return s;
    }
};

TEST_P(RemoteConfigOutcome, LeavesTheFacadeSwitchesAsTheTableSays) {
    // Long enough for the probe, the dependency answer from its worker thread and the fetch to
    // finish one after another.
    game.runFor(0.5);
    EXPECT_EQ(switches(), GetParam().expected);
    // Four rows end with the scene's values unchanged, so the log line is what shows which stage
    // stopped the run.
    EXPECT_TRUE(game.logged(GetParam().logLine)) << GetParam().logLine;
}

// In the last row Changeflow throws after ten keys have been read. The result is fourteen zeros,
// so values already read, such as AdMobBannerADSwitch on, don't survive, and neither does the
// scene's CutSceneBool. The function at the end supplies the test names, which must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    MyFirebase, RemoteConfigOutcome,
    ::testing::Values(
        // Eleven off; MenuAds, CutSceneBool and NextAdTimmer keep the scene's values.
        OutcomeCase{"ProbeFails", false, true, DependencyStatus::Available, false,
                    LastFetchStatus::Success, nullptr, "00000000000010",
                    "No internet connection. Firebase Remote Config will be skipped."},
        OutcomeCase{"DependenciesUnavailable", true, true, DependencyStatus::UnavailableMissing,
                    false, LastFetchStatus::Success, nullptr, kScene,
                    "Could not resolve all Firebase dependencies: UnavailableMissing"},
        OutcomeCase{"ServiceMissing", true, false, DependencyStatus::Available, false,
                    LastFetchStatus::Success, nullptr, kScene,
                    "Could not resolve all Firebase dependencies"},
        OutcomeCase{"SettingDefaultsThrows", true, true, DependencyStatus::Available, true,
                    LastFetchStatus::Success, nullptr, kScene,
                    "RemoteConfig initialization failed: the service is not ready"},
        OutcomeCase{"FetchPending", true, true, DependencyStatus::Available, false,
                    LastFetchStatus::Pending, nullptr, kScene, "Latest Fetch call still pending."},
        // The nine ad switches on, the other five as they were.
        OutcomeCase{"FetchFailed", true, true, DependencyStatus::Available, false,
                    LastFetchStatus::Failure, nullptr, "11111111101010",
                    "RemoteConfig Fetch failed."},
        OutcomeCase{"SuccessAbsentKeysReadFalse", true, true, DependencyStatus::Available, false,
                    LastFetchStatus::Success, nullptr, kService, "Remote data loaded"},
        OutcomeCase{"ReadingThrows", true, true, DependencyStatus::Available, false,
                    LastFetchStatus::Success, "Changeflow", "00000000000000",
                    "Error fetching remote config value: bad value"}),
    [](const auto& info) { return std::string(info.param.name); });

// A suite of its own with the same setup. GoogleTest ties parameters to the suite name, so the
// test below runs with its own single row and not with the whole outcome table.
class RemoteConfigFlow : public RemoteConfigOutcome {};

TEST_P(RemoteConfigFlow, TheDependencyAnswerComesOnAWorkerAndIsHandledOnTheMainThread) {
    game.step();  // start: the probe goes out
    game.step();  // the probe answers; the dependency check answers on its own thread
    // A default thread id means that nothing has answered yet. The test stops here in that case,
    // since the comparison with the main thread would pass for the wrong reason.
    ASSERT_NE(config->answeredOn, std::thread::id());
    EXPECT_NE(config->answeredOn, std::this_thread::get_id());
    EXPECT_FALSE(remote->isFirebaseInitialized) << "not touched from the worker";
    // The worker's answer is handed over to the main thread and handled in this step, which is why
    // the flag was still false before it.
    game.step();
    EXPECT_TRUE(remote->isFirebaseInitialized);
    EXPECT_EQ(remote->app, "[DEFAULT]");
    game.runFor(0.2);
    // One start leads to exactly one fetch.
    EXPECT_EQ(config->fetches, 1);
    // MyFirebase keeps its own copies of the switches beside those of the facade. The service
    // pattern begins with 0 and 1, so the first copy must be off and the second on.
    EXPECT_TRUE(remote->adSwitchFirebase == false && remote->AdMobBannerADSwitch == true)
        << "the copies follow the service";
}

// The expected pattern and the log line of this row are not read by the test above; what matters
// is that each stage succeeds and the service is installed.
INSTANTIATE_TEST_SUITE_P(MyFirebase, RemoteConfigFlow,
                         ::testing::Values(OutcomeCase{
                             "Success", true, true, DependencyStatus::Available, false,
                             LastFetchStatus::Success, nullptr, kService, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
