#include "app/headless_loop.h"

#include <atomic>
#include <csignal>

#include "app/game_session.h"
#include "engine/app/application.h"
#include "engine/log/log.h"

namespace bl::app {

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) {
    stopRequested = true;
}

}  // namespace

int runHeadless(GameSession& session) {
    const Options& o = session.options();
    Engine& engine = session.engine();
    stopRequested = false;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (o.frames) {
        logInfo("headless: ", *o.frames, " frames of ", o.frameTime, " s");
    } else {
        logInfo("headless: frames of ", o.frameTime, " s until stopped");
    }
    for (std::int64_t frame = 0; !o.frames || frame < *o.frames; ++frame) {
        if (stopRequested || engine.application().quitRequested()) break;
        session.step(o.frameTime);
    }
    session.shutdown();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
}

}  // namespace bl::app
