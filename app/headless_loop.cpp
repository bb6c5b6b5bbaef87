/*
 * Steps the session in a plain loop with no pacing of its own, passing the same frame time at each
 * step.
 */
#include "app/headless_loop.h"

#include "app/game_session.h"
#include "app/stop_signal.h"
#include "engine/app/application.h"
#include "engine/log/log.h"

namespace bl::app {

int runHeadless(GameSession& session) {
    const Options& o = session.options();
    Engine& engine = session.engine();
    StopSignal::Scope stop;

    if (o.frames) {
        logInfo("headless: ", *o.frames, " frames of ", o.frameTime, " s");
    } else {
        logInfo("headless: frames of ", o.frameTime,
                " s until stopped (Ctrl+C, or --frames N to end after N frames)");
    }
    for (std::int64_t frame = 0; !o.frames || frame < *o.frames; ++frame) {
        // Checked before each step, so a stop takes effect between frames, never within one.
        if (StopSignal::requested() || engine.application().quitRequested()) break;
        session.step(o.frameTime);
    }
    // Every way out of the loop comes here; the session's destructor calling shutdown again does
    // nothing.
    session.shutdown();
    return 0;
}

}  // namespace bl::app
