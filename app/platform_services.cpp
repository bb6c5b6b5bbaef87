/*
 * Builds the services of one session in a fixed order and hands each to the engine, which owns
 * them from then on. The options first decide whether the run must be reproducible, and that picks
 * the network and whether outside programs may start. The analytics services share one journal and
 * the ad services one queue of answers. The hooks filled in at the end reach into these same
 * objects, so what a script does through a hook acts on the services the game itself uses.
 */
#include "app/platform_services.h"

#include <memory>

#include "app/game_session.h"
#include "engine/app/application.h"
#include "engine/log/log.h"
#include "packages/ads/ad_answers.h"
#include "packages/ads/simulated_ad_network.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/document_remote_config.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "packages/attribution/attribution_sdk.h"
#include "packages/consent/simulated_consent.h"
#include "packages/device/desktop_bridge.h"
#include "packages/mediation/simulated_mediation.h"
#include "packages/network/simulated_network.h"
#include "packages/network/system_network.h"

namespace bl::app {

namespace {

// Settings come from ads.json first, then the options override them for this run. The tests ask
// whether an option was given, not what it holds, so a latency of 0 still replaces the file's
// value. adCloseEarly can only switch the behaviour on; leaving it out keeps what the file says.
ads::AdSettings adSettings(const Options& o) {
    ads::AdSettings s = ads::AdSettings::loadOrCreate(o.dataDir / "ads.json");
    if (o.adFill) s.setFill(*o.adFill);
    if (o.adLatency) s.loadLatency = *o.adLatency;
    if (o.adShow) s.showSeconds = *o.adShow;
    if (o.adCloseEarly) s.closeEarly = true;
    return s;
}

}  // namespace

void installPlatformServices(GameSession& session) {
    Engine& engine = session.engine();
    const Options& o = session.options();

    // Scripted, recorded, replayed and bot runs must play the same on every machine: their
    // network is simulated, and nothing outside the game is started.
    const bool reproducible =
        !o.script.empty() || !o.replay.empty() || !o.record.empty() || !o.autoplay.empty();
    std::unique_ptr<net::Network> networkSystem;
    if (reproducible) {
        networkSystem = std::make_unique<net::SimulatedNetwork>(engine);
    } else {
        networkSystem = std::make_unique<net::SystemNetwork>(engine);
    }
    // The move leaves networkSystem empty, so everything below goes through the returned
    // reference.
    auto& network = engine.addSystem(std::move(networkSystem));
    network.setForcedOffline(o.offline);
    network.setProbeUrl(o.probeUrl);

    const bool launchPrograms = !o.headless && !reproducible;
    auto& bridge = engine.addSystem(std::make_unique<device::DesktopBridge>(launchPrograms));
    if (launchPrograms) {
        // The opener keeps a reference to the bridge, so the bridge must stay in the engine for as
        // long as URLs can be opened.
        engine.application().setUrlOpener([&bridge](const std::string& url) {
            std::string error = bridge.openUrl(url);
            if (!error.empty()) logWarning("cannot open ", url, ": ", error);
        });
    }

    // Scripts ask about the recent events only; a long run must not grow with every event.
    constexpr std::size_t kJournalEvents = 4096;
    // Shared by the three services below and two of the hooks, so it lives until the last of them
    // lets go.
    auto journal = std::make_shared<analytics::EventJournal>(kJournalEvents);
    std::filesystem::path folder = o.dataDir / "analytics";
    engine.addSystem(std::make_unique<analytics::CloudAnalytics>(
        engine, analytics::EventOutputs{journal, folder / "cloud.jsonl"}));
    engine.addSystem(std::make_unique<analytics::GameAnalytics>(
        engine, analytics::EventOutputs{journal, folder / "game.jsonl"}));
    engine.addSystem(std::make_unique<attribution::AttributionSdk>(
        engine, analytics::EventOutputs{journal, folder / "attribution.jsonl"}));
    engine.addSystem(std::make_unique<analytics::DocumentRemoteConfig>(engine, o.remoteConfig));
    if (o.remoteConfig.empty()) {
        logInfo("remote config: no document given (--remote-config); the fetch will fail");
    }

    // Both ad stand-ins answer from the same settings and queue, so scripted play steers
    // whichever asks next.
    auto answers = std::make_shared<ads::AdAnswers>(adSettings(o), o.seed);
    engine.addSystem(std::make_unique<consent::SimulatedConsent>(engine));
    engine.addSystem(std::make_unique<ads::SimulatedAdNetwork>(engine, answers));
    engine.addSystem(std::make_unique<mediation::SimulatedMediation>(engine, answers));

    PlatformHooks& hooks = session.hooks;
    hooks.adNext = [answers](const std::string& answer) { return answers->queue(answer); };
    // The same setter applied the offline option above, so passing false here also lifts an
    // offline state the options asked for.
    hooks.setOffline = [&network](bool offline) { network.setForcedOffline(offline); };
    hooks.eventSent = [journal](const std::string& name, const std::string& service,
                                std::size_t since) {
        return journal->sentSince(name, service, since);
    };
    // A script reads this count before an action and passes it as `since` to eventSent, to ask
    // only about what followed.
    hooks.eventCount = [journal] { return journal->count(); };
}

}  // namespace bl::app
