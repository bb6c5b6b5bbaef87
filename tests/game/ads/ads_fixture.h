#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "packages/ads/simulated_ad_network.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "packages/attribution/attribution_sdk.h"
#include "packages/mediation/simulated_mediation.h"
#include "tests/game/services/scripted_network.h"
#include "tests/support/headless_game.h"

namespace bl::test {

using game::AdsManager;

// The ad facade on its own with both ad stand-ins, a scripted network and the analytics
// services. Each stand-in has its own answers, so a case sets what each source fills; loads
// take kLatency and full-screen ads kShow seconds of real time.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr double kLatency = 0.5;
    static constexpr double kShow = 2;
    // The facade's waits of real time, and the moment a first interstitial has been dispatched.
    static constexpr double kInterstitialWait = AdsManager::kInterstitialWait;
    static constexpr double kInterstitialDispatched = kInterstitialWait + 0.1;
    static constexpr double kRewardedWait = AdsManager::kRewardedWait;
    static constexpr double kOnDemandWait = AdsManager::kOnDemandRewardedWait;
    static constexpr double kBackToGame = AdsManager::kBackToGameSeconds;
    static constexpr double kBlock = AdsManager::kAppOpenBlockSeconds;

    HeadlessGame game;
    std::shared_ptr<ads::AdAnswers> networkAnswers = answers();
    std::shared_ptr<ads::AdAnswers> mediationAnswers = answers();
    std::shared_ptr<analytics::EventJournal> journal = std::make_shared<analytics::EventJournal>();
    ScriptedNetwork* net = nullptr;
    ads::SimulatedAdNetwork* network = nullptr;
    mediation::SimulatedMediation* mediation = nullptr;
    AdsManager* ads = nullptr;
    int rewards = 0;

    static std::shared_ptr<ads::AdAnswers> answers() {
        ads::AdSettings s;
        s.setFill(1);
        s.loadLatency = kLatency;
        s.showSeconds = kShow;
        return std::make_shared<ads::AdAnswers>(s, 7);
    }
    void fill(ads::AdAnswers& a, ads::AdFormat format, double share) {
        a.settings.fill[static_cast<int>(format)] = share;
    }

    void SetUp() override {
        Engine& e = game.engine();
        net = &e.addSystem(std::make_unique<ScriptedNetwork>(e));
        network = &e.addSystem(std::make_unique<ads::SimulatedAdNetwork>(e, networkAnswers));
        mediation =
            &e.addSystem(std::make_unique<mediation::SimulatedMediation>(e, mediationAnswers));
        e.addSystem(
            std::make_unique<analytics::CloudAnalytics>(e, analytics::EventOutputs{journal, {}}));
        e.addSystem(
            std::make_unique<analytics::GameAnalytics>(e, analytics::EventOutputs{journal, {}}));
        e.addSystem(
            std::make_unique<attribution::AttributionSdk>(e, analytics::EventOutputs{journal, {}}));
    }

    // The facade with its panels and every switch on, as the start-up scene builds it.
    AdsManager& makeFacade() {
        World& w = game.world();
        GameObject& root = w.createObject("AdsManager");
        AdsManager& m = root.addComponent<AdsManager>();
        m.adSwitchFirebase = m.AdMobBannerADSwitch = m.AdMobMRECADSwitch = true;
        m.AdMobInterstitialADSwitch = m.ADMobAppOpenADSwitch = true;
        m.MAXBannerADSwitch = m.MAXMRECADSwitch = m.MAXInterstitialADSwitch = true;
        m.MAXAppOpenADSwitch = m.NextAdTimmer = true;
        m.Android_Max_ID = {"max-banner", "max-mrec", "max-inter", "max-rewarded", "max-open"};
        m.maxID = m.Android_Max_ID;
        GameObject& loading = w.createObject("LoadingAdPanel", &root.transform());
        m.AdStatusText = &w.createObject("AdStatusText", &loading.transform()).addComponent<Text>();
        m.LoadingAdPanel = &loading;
        m.NoInternetPanel = &w.createObject("NoInternetPanel", &root.transform());
        loading.setActive(false);
        m.NoInternetPanel->setActive(false);
        ads = &m;
        return m;
    }

    // The facade, started, with every unit loaded (or failed) once.
    AdsManager& startedFacade() {
        makeFacade();
        game.runFor(2 * kLatency + 0.2);
        return *ads;
    }

    AdsManager::RewardCallback countReward() {
        return [this] { ++rewards; };
    }

    bool panelUp() const { return ads->LoadingAdPanel && ads->LoadingAdPanel->activeSelf(); }
    float timeScale() { return game.engine().time().timeScale(); }
    // A full-screen test ad is on the screen.
    bool adShowing() { return game.world().find("TestAdCanvas") != nullptr; }

#ifdef NDEBUG
    static constexpr bool kDiagnosticsBuild = false;
#else
    static constexpr bool kDiagnosticsBuild = true;
#endif
    // The facade's diagnostic line was written, in the builds that write them (a release
    // build writes none, so a case also checks what the player sees).
    bool diagnosed(std::string_view line) const {
        return !kDiagnosticsBuild || game.logged(line);
    }

    // How many times a stand-in was asked this (a prefix of its request lines).
    static int asked(const std::vector<std::string>& requests, const std::string& prefix) {
        int n = 0;
        for (const std::string& r : requests)
            n += r.rfind(prefix, 0) == 0;
        return n;
    }
    int networkShows(const std::string& format) {
        return asked(network->requests(), "show " + format);
    }
    int mediationShows(const std::string& label) {
        return asked(mediation->requests(), "show " + label);
    }
};

}  // namespace bl::test
