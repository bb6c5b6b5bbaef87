#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_run.h"
#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/options.h"
#include "app/script/input_recorder.h"
#include "app/script/scripted_play.h"
#include "app/window/window_loop.h"

int main(int argc, char** argv) {
    using namespace bl::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "bluelight: %s\n%s", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("bluelight %s\n", BL_VERSION);
        return 0;
    }

    // Replay and scripted play make sessions of their own (a replay takes its seed, frame time
    // and first scene from the recording).
    if (!options.replay.empty()) return runReplay(options);
    if (!options.script.empty()) return runScript(options);
    if (!options.autoplay.empty()) return runAutoplay(options);

    GameSession session(options);
    // Recording starts before the first scene is built, so it holds the saves and wall clock
    // the game starts from.
    std::shared_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        recorder = startRecording(session);
        if (!recorder->recording()) {
            std::fprintf(stderr, "bluelight: %s\n", recorder->problem().c_str());
            return 2;
        }
    }
    std::string error;
    if (!session.begin(error)) {
        std::fprintf(stderr, "bluelight: %s\n", error.c_str());
        return 2;
    }
    int code = 0;
    if (!options.screenshot.empty()) {
        code = runScreenshot(session);
    } else if (options.headless) {
        code = runHeadless(session);
    } else {
        code = runWindow(session);
    }
    session.shutdown();
    if (recorder && !recorder->problem().empty()) {
        std::fprintf(stderr, "bluelight: %s\n", recorder->problem().c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}
