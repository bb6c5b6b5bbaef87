#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bl::app {

// One word of a script or recording line.
struct LineToken {
    std::string text;       // as meant: quotes removed, escapes resolved
    std::size_t begin = 0;  // where it starts and ends in the line, quotes included
    std::size_t end = 0;
    bool quoted = false;
};

// Splits the lines of scenario scripts and recordings into words. Words are separated by spaces
// or tabs. A word that starts with a double quote runs to the closing quote and may hold spaces,
// `\"`, `\\`, `\n` and `\t`; any other word is taken literally up to the next space. An unquoted
// word that starts with `#` begins a comment that runs to the end of the line.
class LineTokenizer {
  public:
    // The words of `line` up to a comment. False, with `error` set, on an unterminated quote or
    // a closing quote followed by more than a space.
    static bool split(std::string_view line, std::vector<LineToken>& tokens, std::string& error);
    // `text` as one word that splits back to `text`: quoted when `always` is set, or when it is
    // empty, holds a space, tab or line break, or starts with a quote or `#`.
    static std::string quote(std::string_view text, bool always = false);
};

}  // namespace bl::app
