#include "app/window/window_loop.h"

#include "app/game_session.h"
#include "app/headless_loop.h"
#include "engine/log/log.h"

namespace bl::app {

int runWindow(GameSession& session) {
    logWarning("this build has no window yet; running headless");
    return runHeadless(session);
}

int runScreenshot(GameSession&) {
    logError("this build cannot take screenshots yet");
    return 2;
}

}  // namespace bl::app
