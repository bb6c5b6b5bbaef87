#pragma once

#include <string>
#include <vector>

namespace bl::app {

// One command of a scenario script, or one scripted act in a recording.
struct ScriptCommand {
    int line = 0;                   // 1-based line number in its file
    std::string verb;               // "frames", "click", "expect-int", ...
    std::vector<std::string> args;  // as the verb's grammar splits them, quotes removed
    std::string text;               // the command as written, comment removed, for messages
};

}  // namespace bl::app
