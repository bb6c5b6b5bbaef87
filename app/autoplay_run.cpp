#include "app/autoplay_run.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/game_session.h"
#include "app/stop_signal.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/autoplay/autoplay_report.h"
#include "game/autoplay/mission_bot.h"
#include "game/gameplay/crime_missions.h"
#include "game/state/keys.h"
#include "game/state/scenes.h"

namespace bl::app {

using game::sceneName;
using game::Scenes;

namespace {

// Game seconds a mission may take from the start of its session before the bot gives up: the
// first call comes after a minute, and every mission's countdown is five minutes.
constexpr double kGiveUpSeconds = 480;

bool writeReport(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr, "bluelight: refusing to write the report over '%s': not a file\n",
                     path.string().c_str());
        return false;
    }
    std::ofstream out(path, std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
        std::fprintf(stderr, "bluelight: cannot write the report '%s'\n", path.string().c_str());
        return false;
    }
    return true;
}

// Plays `bot` in `session` until it is done, the frame cap or a stop signal.
game::MissionOutcome playOut(GameSession& session, game::MissionBot& bot, double frameTime,
                             double giveUp) {
    auto hook = session.beforeFrame.size();
    session.beforeFrame.push_back([&session, &bot](std::int64_t) { bot.think(session.engine()); });
    // Game time stands still under a frozen dialog; the frames are capped as well.
    const auto maxFrames = static_cast<std::int64_t>(2 * giveUp / frameTime);
    for (std::int64_t f = 0; f < maxFrames && !bot.finished() && !StopSignal::requested(); ++f)
        session.step(frameTime);
    bot.letGo(session.engine());
    session.beforeFrame.erase(session.beforeFrame.begin() + static_cast<std::ptrdiff_t>(hook));
    game::MissionOutcome outcome = bot.outcome();
    if (!bot.finished() && outcome.failure.empty())
        outcome.failure = StopSignal::requested() ? "stopped" : "the game stood still";
    return outcome;
}

// The session of `seed`: seed 1 is a new player's city, whose calls come from the dispatcher's
// fixed list; every other seed a returning player's, who has had the list, so each call is a
// draw of that seed (the first mission met, and the restart from it, differ from run to run).
std::unique_ptr<GameSession> startSession(const Options& o, std::uint64_t seed) {
    // The game's services (the ads among them) are built by the splash screen, as when a
    // player opens the game; the bot then starts in the city.
    Options first = o;
    first.scene = sceneName(Scenes::Splash);
    auto session = std::make_unique<GameSession>(first);
    std::string error;
    if (!session->begin(error)) {
        std::fprintf(stderr, "bluelight: %s\n", error.c_str());
        return nullptr;
    }
    session->step(o.frameTime);
    session->engine().scenes().activateNow(o.scene);
    if (seed != 1) session->engine().store().setInt(game::Keys::FixedMissionsDone, 1);
    return session;
}

}  // namespace

int runAutoplay(const Options& options) {
    std::uint64_t first = options.seedGiven ? options.seed : 1, last = first;
    if (options.autoplaySeedLast != 0 || options.autoplaySeedFirst != 0) {
        first = options.autoplaySeedFirst;
        last = options.autoplaySeedLast;
    }
    game::AutoplayReport report;
    StopSignal::Scope stop;
    for (std::uint64_t seed = first; seed <= last && !StopSignal::requested(); ++seed) {
        Options o = options;
        o.headless = true;
        o.scene = sceneName(Scenes::Gameplay);
        o.seed = seed;
        o.seedGiven = true;
        // Every mission played from a fresh city.
        for (int mission : options.autoplay) {
            if (StopSignal::requested()) break;
            auto session = startSession(o, seed);
            if (!session) return 2;
            // A first try let go takes its whole countdown more.
            const double giveUp =
                kGiveUpSeconds +
                (options.autoplayFailFirst ? game::CrimeMissions::kMissionSeconds : 0.0);
            game::MissionBot bot(mission, giveUp,
                                 {options.autoplayDouble, options.autoplayFailFirst});
            game::MissionOutcome outcome = playOut(*session, bot, o.frameTime, giveUp);
            session->shutdown();
            report.add(seed, outcome);
            std::printf("autoplay seed %llu: %s\n", static_cast<unsigned long long>(seed),
                        game::AutoplayReport::line(outcome).c_str());
            std::fflush(stdout);
        }
    }
    if (!options.autoplayReport.empty() && !writeReport(options.autoplayReport, report.json())) {
        return 2;
    }
    if (StopSignal::requested()) return 128 + StopSignal::signal();
    return report.allWon() ? 0 : 1;
}

}  // namespace bl::app
