#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_command.h"

namespace bl::app {

// Reads scenario scripts: one command a line, `#` starts a comment, blank lines are skipped.
// Arguments are separated by spaces; one that holds spaces goes in double quotes, except that the
// last argument of a command that ends in a name, path or text takes the rest of the line, and
// key and axis names may be written as they are ("key left shift down"). Every argument is
// checked here (numbers, key names, choices), so a script that parses runs without surprises.
class ScriptParser {
  public:
    // The commands a script may use, or only the acts a recording performs again (which add
    // `load NAME`, the scene request alone).
    enum class Grammar { Script, Acts };

    // The most frames one command runs (`frames`, `seconds`, a scene's timeout), and so the
    // longest replay: about 19 days of play at 60 frames a second.
    static constexpr std::int64_t kMaxFrames = 100'000'000;

    // `frameTime` is the session's seconds per frame, which turns `seconds` into frames.
    explicit ScriptParser(Grammar grammar = Grammar::Script, double frameTime = 1.0 / 60.0)
        : grammar_(grammar), frameTime_(frameTime) {}

    // Parses one line. True with `command.verb` empty for a blank or comment line; false with
    // `error` set when the line is malformed.
    bool parseLine(std::string_view line, int number, ScriptCommand& command,
                   std::string& error) const;

    struct Result {
        std::vector<ScriptCommand> commands;
        int errorLine = 0;  // the first malformed line, 0 when there is none
        std::string error;
    };
    Result parse(std::istream& in) const;

    // True for the verbs a replay performs again (PlayActions takes them).
    static bool isAct(std::string_view verb);
    // The line that parses back to `verb` with `args`.
    static std::string format(const std::string& verb, const std::vector<std::string>& args);

  private:
    Grammar grammar_;
    double frameTime_;
};

}  // namespace bl::app
