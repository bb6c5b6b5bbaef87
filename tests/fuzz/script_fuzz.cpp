// Scenario scripts: any text parses to commands or to one error naming its line, and every act
// (what a recording writes down) formats back to a line that parses again to the same act.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/script/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using bl::app::ScriptParser;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (auto grammar : {ScriptParser::Grammar::Script, ScriptParser::Grammar::Acts}) {
        in.clear();
        in.seekg(0);
        ScriptParser parser(grammar);
        ScriptParser::Result result = parser.parse(in);
        if (result.errorLine > 0 && result.error.empty()) std::abort();
        for (const auto& command : result.commands) {
            if (!ScriptParser::isAct(command.verb)) continue;
            bl::app::ScriptCommand again;
            std::string error;
            std::string line = ScriptParser::format(command.verb, command.args);
            if (!parser.parseLine(line, 1, again, error)) std::abort();
            if (again.verb != command.verb || again.args != command.args) std::abort();
        }
    }
    return 0;
}
