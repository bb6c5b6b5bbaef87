// Recordings: any text is read or refused with a reason, and a recording that is read gives
// options a replay can take or refuse, and frame numbers within the longest replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/script/recording.h"
#include "app/script/script_parser.h"
#include "app/script/wall_time_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bl::app;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Recording recording;
    std::string error;
    if (!recording.read(in, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& e : recording.events) {
        if (e.frame < 0 || e.frame >= ScriptParser::kMaxFrames) std::abort();
    }
    if (recording.end && recording.end->frame > ScriptParser::kMaxFrames) std::abort();
    WallTimeText::formatTime(recording.startTime);
    Options options;
    if (!recording.applyOptions(options, error) && error.empty()) std::abort();
    bl::Input::State state = Recording::restingInput();
    for (const auto& e : recording.events) {
        Recording::startFrame(state);
        if (e.verb != "do" && e.verb != "frame-time") Recording::applyInput(e, state);
    }
    return 0;
}
