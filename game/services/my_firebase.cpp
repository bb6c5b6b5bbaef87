/*
 * Brings up Firebase and copies its remote switches into the game. The path from start is a chain:
 * network probe, dependency check, defaults, fetch, activate, ReadValues. Each later step runs
 * from a callback, which first checks that this component still exists. One table, kSwitches, ties
 * each key to the component's own copy, the shared adsData field and a group, so reading and
 * fallback walk the same rows. Where a step fails, the fallback changes only the groups it names.
 */
#include "game/services/my_firebase.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/time_text.h"
#include "packages/network/network.h"

namespace game {

namespace {

using bl::analytics::DependencyStatus;

using Group = MyFirebase::SwitchGroup;
using Switch = MyFirebase::Switch;

// In the order the keys are read.
const Switch kSwitches[] = {
    {&MyFirebase::adSwitchFirebasestring, &MyFirebase::adSwitchFirebase,
     &RemoteSwitches::adSwitchFirebase, "adSwitchFirebase", Group::Ad},
    {&MyFirebase::AdMobBannerADSwitchstring, &MyFirebase::AdMobBannerADSwitch,
     &RemoteSwitches::AdMobBannerADSwitch, "AdMobBannerADSwitch", Group::Ad},
    {&MyFirebase::AdMobMRECADSwitchstring, &MyFirebase::AdMobMRECADSwitch,
     &RemoteSwitches::AdMobMRECADSwitch, "AdMobMRECADSwitch", Group::Ad},
    {&MyFirebase::AdMobInterstitialADSwitchstring, &MyFirebase::AdMobInterstitialADSwitch,
     &RemoteSwitches::AdMobInterstitialADSwitch, "AdMobInterstitialADSwitch", Group::Ad},
    {&MyFirebase::ADMobAppOpenADSwitchstring, &MyFirebase::ADMobAppOpenADSwitch,
     &RemoteSwitches::ADMobAppOpenADSwitch, "ADMobAppOpenADSwitch", Group::Ad},
    {&MyFirebase::MAXBannerADSwitchstring, &MyFirebase::MAXBannerADSwitch,
     &RemoteSwitches::MAXBannerADSwitch, "MAXBannerADSwitch", Group::Ad},
    {&MyFirebase::MAXMRECADSwitchstring, &MyFirebase::MAXMRECADSwitch,
     &RemoteSwitches::MAXMRECADSwitch, "MAXMRECADSwitch", Group::Ad},
    {&MyFirebase::MAXInterstitialADSwitchstring, &MyFirebase::MAXInterstitialADSwitch,
     &RemoteSwitches::MAXInterstitialADSwitch, "MAXInterstitialADSwitch", Group::Ad},
    {&MyFirebase::MAXAppOpenADSwitchstring, &MyFirebase::MAXAppOpenADSwitch,
     &RemoteSwitches::MAXAppOpenADSwitch, "MAXAppOpenADSwitch", Group::Ad},
    {&MyFirebase::ResumeAdString, &MyFirebase::ResumeAdSwitch, &RemoteSwitches::ResumeAd,
     "ResumeAd", Group::Flow},
    {&MyFirebase::ChangeFlowString, &MyFirebase::ChangeFlowSwitch, &RemoteSwitches::Changeflow,
     "Changeflow", Group::Flow},
    {&MyFirebase::MainMenuAdString, &MyFirebase::MainMenuSwitch, &RemoteSwitches::MenuAds,
     "MenuAds", Group::Other},
    {&MyFirebase::CutSceneString, &MyFirebase::CutSceneSwitch, &RemoteSwitches::CutSceneBool,
     "CutSceneBool", Group::Other},
    {&MyFirebase::NextAdTimmerString, &MyFirebase::NextAdTimmerSwitch,
     &RemoteSwitches::NextAdTimmer, "NextAdTimmer", Group::Other},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const Switch> MyFirebase::Switches() {
    return kSwitches;
}

// Overwrites each key with its facade field's name, so ChangeFlowString becomes "Changeflow". Keys
// are looked up in ReadValues, so a call after that does not affect values already read.
void MyFirebase::UseFacadeNamesAsKeys() {
    for (const Switch& s : kSwitches)
        this->*s.key = s.facadeName;
}

void MyFirebase::awake() {
    gameObject().world().dontDestroyOnLoad(gameObject());
}

void MyFirebase::start() {
    startRoutine(CheckInternetAndInitialize());
}

bl::analytics::RemoteConfig* MyFirebase::remoteConfig() const {
    return engine().system<bl::analytics::RemoteConfig>();
}

// Writes one value to the chosen groups of the shared switches and leaves the other groups as they
// were. The component's own copies are not touched. Without adsData it does nothing.
void MyFirebase::SetFacadeSwitches(bool value, bool adSwitches, bool flowSwitches,
                                   bool otherSwitches) {
    if (!adsData) return;
    RemoteSwitches& facade = *adsData;
    for (const Switch& s : kSwitches) {
        bool chosen = (s.group == Group::Ad && adSwitches) ||
                      (s.group == Group::Flow && flowSwitches) ||
                      (s.group == Group::Other && otherSwitches);
        if (chosen) facade.*s.facade = value;
    }
}

bl::Routine MyFirebase::CheckInternetAndInitialize() {
    std::shared_ptr<bl::net::WebRequest> probe;
    if (auto* network = engine().system<bl::net::Network>()) {
        bl::logInfo("remote config: probing ", network->probeUrl());
        probe = network->send("HEAD", network->probeUrl(), bl::net::Network::kProbeTimeoutSeconds);
        // The routine is suspended here until the request finishes, so the result read below is
        // final and the game keeps running meanwhile.
        co_await bl::waitFor(probe);
    }
    // A null probe means there is no network system, which is treated like a failed request. The
    // ad and flow switches go off, the Other group keeps its values, and nothing retries until
    // start runs again.
    if (!probe || probe->result() != bl::net::WebRequest::Result::Success) {
        if (probe) bl::logInfo("remote config: the probe failed: ", probe->error());
        bl::logWarning("No internet connection. Firebase Remote Config will be skipped.");
        SetFacadeSwitches(false, true, true, false);
        co_return;
    }

    auto* service = remoteConfig();
    if (!service) {
        bl::logError("Could not resolve all Firebase dependencies: ",
                     bl::analytics::dependencyStatusName(DependencyStatus::UnavailableMissing));
        co_return;
    }
    // The answer arrives on the service's own thread; only the main thread touches the game.
    bl::Engine* engine = &this->engine();
    // The component may be destroyed before the answer comes. The reference is tested on the main
    // thread, just before use, and the engine pointer is captured apart so that the service's
    // thread need not go through the component to reach it.
    bl::Ref<MyFirebase> self(this);
    service->checkAndFixDependencies([engine, self](DependencyStatus status) {
        engine->runOnMainThread([self, status] {
            if (self) self->OnDependencies(status);
        });
    });
}

// Runs on the main thread. The service is looked up again because time has passed since the check
// was requested. On failure the switches keep their current values and nothing is fetched.
void MyFirebase::OnDependencies(DependencyStatus status) {
    auto* service = remoteConfig();
    if (status != DependencyStatus::Available || !service) {
        bl::logError("Could not resolve all Firebase dependencies: ",
                     bl::analytics::dependencyStatusName(status));
        return;
    }
    app = service->defaultApp();
    isFirebaseInitialized = true;
    bl::logInfo("Firebase is initialized successfully!");
    if (auto* cloud = engine().system<bl::analytics::CloudAnalytics>()) {
        cloud->setAnalyticsCollectionEnabled(true);
    }
    // Comes last, so app and isFirebaseInitialized are already set when the remote config steps
    // begin.
    InitializeRemoteConfig();
}

void MyFirebase::InitializeRemoteConfig() {
    auto* service = remoteConfig();
    if (!service) return;
    try {
        bl::Ref<MyFirebase> self(this);
        // The defaults are empty, and the continuation only logs. The fetch below does not wait
        // for it. The catch covers what is thrown while making the call; in that case the fetch is
        // skipped.
        service->setDefaults({})->continueWithOnMainThread([self](const bl::analytics::Task&) {
            if (self) bl::logInfo("RemoteConfig configured and ready!");
        });
    } catch (const std::exception& e) {
        bl::logWarning("RemoteConfig initialization failed: ", e.what());
        return;
    }
    FetchDataAsync();
}

void MyFirebase::FetchDataAsync() {
    auto* service = remoteConfig();
    if (!service) return;
    bl::logInfo("Fetching data...");
    bl::Ref<MyFirebase> self(this);
    // A cache expiry of 0: every start asks the service.
    service->fetch(0)->continueWithOnMainThread([self](const bl::analytics::Task& task) {
        if (self) self->FetchComplete(task);
    });
}

// The task's own outcome is only logged. What happens to the switches depends on lastFetchStatus,
// read from the service afterwards.
void MyFirebase::FetchComplete(const bl::analytics::Task& task) {
    if (task.isCanceled()) {
        bl::logInfo("Fetch canceled.");
    } else if (task.isFaulted()) {
        bl::logInfo("Fetch encountered an error.");
    } else {
        bl::logInfo("Fetch completed successfully!");
    }
    auto* service = remoteConfig();
    if (!service) return;
    bl::analytics::ConfigInfo info = service->info();
    switch (info.lastFetchStatus) {
        case bl::analytics::LastFetchStatus::Pending:
            // No switch changes here and no new fetch is started.
            bl::logInfo("Latest Fetch call still pending.");
            break;
        case bl::analytics::LastFetchStatus::Failure:
            bl::logInfo("RemoteConfig Fetch failed.");
            // Unlike the offline case, a failed fetch turns the ad switches on; the flow and Other
            // groups keep their values.
            SetFacadeSwitches(true, true, false, false);
            break;
        case bl::analytics::LastFetchStatus::Success: {
            bl::Ref<MyFirebase> self(this);
            // Fetched values take effect only once activated, so they are read in the continuation
            // and not straight after this call. The component and the service are both checked
            // again there.
            service->activate()->continueWithOnMainThread([self](const bl::analytics::Task&) {
                if (!self) return;
                auto* config = self->remoteConfig();
                if (!config) return;
                bl::logInfo("Remote data loaded (last fetch time ",
                            bl::analytics::utcText(config->info().fetchTime), ").");
                self->ReadValues();
            });
            break;
        }
    }
}

// Takes each row in table order: the key text held by this object selects the remote value, which
// goes to the object's own copy and, if adsData is set, to the shared field. For the ResumeAd row,
// the text in ResumeAdString is looked up and the result lands in ResumeAdSwitch and adsData's
// ResumeAd.
void MyFirebase::ReadValues() {
    auto* service = remoteConfig();
    if (!service) return;
    try {
        for (const Switch& s : kSwitches) {
            bool value = service->getBoolean(this->*s.key);
            this->*s.copy = value;
            if (adsData) (*adsData).*s.facade = value;
        }
    } catch (const std::exception& e) {
        bl::logWarning("Error fetching remote config value: ", e.what());
        // An exception ends the loop part way, so all three groups of shared switches are set to
        // false instead of mixing new and old values. The component's own copies keep whatever was
        // read before it.
        SetFacadeSwitches(false, true, true, true);
    }
}

}  // namespace game
