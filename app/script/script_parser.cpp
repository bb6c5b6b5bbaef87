/*
 * Turns lines of text into checked commands. parse() hands each line to parseLine(), which splits
 * it into tokens, looks the verb up in the table from rules(), and lets that rule's `collect`
 * function walk the tokens through an ArgReader. The collect functions take tokens from left to
 * right, push accepted arguments as text, and leave the first problem in the reader, to which
 * parseLine() adds the usage. Two flags in each rule decide which grammar admits the verb, and
 * isAct() reads the same table.
 */
#include "app/script/script_parser.h"

#include <functional>
#include <limits>
#include <optional>

#include "app/script/line_tokenizer.h"
#include "app/script/script_value.h"
#include "app/script/wall_time_text.h"
#include "engine/input/key.h"

namespace bl::app {

namespace {

// Walks the words after the verb, collecting arguments and the first problem found.
class ArgReader {
  public:
    // Keeps a reference to `tokens` and a view of `line`, so both must outlive the reader. The
    // tokens must come from this very line, since span() cuts it at their offsets.
    ArgReader(std::string_view line, const std::vector<LineToken>& tokens, double frameTime)
        : line_(line), tokens_(tokens), frameTime_(frameTime) {}

    double frameTime() const { return frameTime_; }

    bool more() const { return pos_ < tokens_.size(); }
    // Call only when more() is true; there is no bounds check.
    const std::string& peek() const { return tokens_[pos_].text; }
    std::size_t left() const { return tokens_.size() - pos_; }

    // On failure `out` is left untouched and the cursor does not move.
    bool word(const char* what, std::string& out) {
        if (!more()) return fail(std::string("missing ") + what);
        out = tokens_[pos_++].text;
        return true;
    }
    // Everything left, as written (a single quoted word loses its quotes).
    bool rest(const char* what, std::string& out) {
        if (!more()) return fail(std::string("missing ") + what);
        out = span(pos_, tokens_.size());
        pos_ = tokens_.size();
        return true;
    }
    // Everything but the last word, as written; the last word stays for the caller.
    bool allButLast(const char* what, std::string& out) {
        // Two words are needed, one to take and one to leave. After the verb in "key left shift
        // down" this takes "left shift" and leaves "down".
        if (left() < 2) return fail(std::string("missing ") + what);
        out = span(pos_, tokens_.size() - 1);
        pos_ = tokens_.size() - 1;
        return true;
    }
    // Turns leftover words into an error, so that extra arguments are not silently dropped.
    bool end() {
        if (more()) return fail("unexpected '" + peek() + "'");
        return true;
    }
    // Later problems do not replace the first. The result is false in either case, so that a check
    // can end with `return r.fail(...)`.
    bool fail(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
        return false;
    }
    const std::string& problem() const { return problem_; }

  private:
    std::string span(std::size_t from, std::size_t to) const {
        // Only a span of one quoted token loses its quotes. A longer span is copied from the
        // source line, so the spacing and any quotes inside it stay as typed.
        if (to - from == 1 && tokens_[from].quoted) return tokens_[from].text;
        std::size_t begin = tokens_[from].begin, end = tokens_[to - 1].end;
        return std::string(line_.substr(begin, end - begin));
    }

    std::string_view line_;
    const std::vector<LineToken>& tokens_;
    double frameTime_;
    // Token 0 is the verb, so arguments start at 1.
    std::size_t pos_ = 1;
    std::string problem_;
};

using Collect = std::function<bool(ArgReader&, std::vector<std::string>&)>;

// One verb of the grammar. The two flags are independent: `click` has both, `frames` is for
// scripts only, and `load` is for replays only. `collect` has to consume every argument it
// accepts, because parseLine() calls end() straight after it.
struct VerbRule {
    const char* verb;
    const char* usage;
    bool act;     // performed again by a replay
    bool script;  // allowed in scenario scripts
    Collect collect;
};

// Every key name, in the order of the keyboard enum.
std::string keyNameList() {
    std::string all;
    // Starts at 1, which leaves the enum's value 0 out of the list.
    for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i) {
        if (!all.empty()) all += ", ";
        all += keyName(static_cast<Key>(i));
    }
    return all;
}

// Argument checks: each reads one argument into `out` or records what is wrong with it.
bool wholeNumber(ArgReader& r, const char* what, std::vector<std::string>& out, std::int64_t min,
                 std::int64_t max) {
    std::string w;
    if (!r.word(what, w)) return false;
    auto v = ScriptValue::integer(w);
    // Both bounds are themselves allowed. Text that does not fit in 64 bits gives no value and
    // gets the same message.
    if (!v || *v < min || *v > max) {
        return r.fail("'" + w + "' is not a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max));
    }
    // The argument is kept as written, not as the parsed number, so whoever carries out the
    // command converts it again.
    out.push_back(w);
    return true;
}

// Checks a word that has already been taken. The default minimum is the lowest finite double, so
// without an explicit `min` every finite number passes.
bool checkNumber(ArgReader& r, const std::string& w, std::vector<std::string>& out,
                 double min = -std::numeric_limits<double>::max()) {
    auto v = ScriptValue::number(w);
    if (!v) return r.fail("'" + w + "' is not a number");
    if (*v < min) return r.fail("'" + w + "' is below " + ScriptValue::write(min));
    out.push_back(w);
    return true;
}

bool number(ArgReader& r, const char* what, std::vector<std::string>& out,
            double min = -std::numeric_limits<double>::max()) {
    std::string w;
    // The && stops at a missing word, so the problem reported is the missing argument and not a
    // bad number.
    return r.word(what, w) && checkNumber(r, w, out, min);
}

// A length of game time that runs at most kMaxFrames frames.
bool duration(ArgReader& r, const char* what, std::vector<std::string>& out) {
    std::string w;
    if (!r.word(what, w)) return false;
    auto v = ScriptValue::number(w);
    // The limit is set in frames, so in seconds it grows with the frame time: at 1/60 s a frame,
    // 100,000,000 frames come to about 1,666,666 s.
    const double most = static_cast<double>(ScriptParser::kMaxFrames) * r.frameTime();
    if (!v || *v < 0 || *v > most) {
        return r.fail("'" + w + "' is not a number of seconds from 0 to " +
                      std::to_string(static_cast<std::int64_t>(most)) + " (" +
                      std::to_string(ScriptParser::kMaxFrames) + " frames)");
    }
    out.push_back(w);
    return true;
}

// An absent tolerance counts as success and pushes nothing, so the command simply has one argument
// fewer. A given one must be 0 or more.
bool optionalNumber(ArgReader& r, std::vector<std::string>& out) {
    return !r.more() || number(r, "TOL", out, 0);
}

// Matches exactly, including case. The list for the message is built up during the search, and is
// complete only when no word matched, which is the one case that uses it.
bool choice(ArgReader& r, const char* what, std::vector<std::string>& out,
            std::initializer_list<const char*> words) {
    std::string w;
    if (!r.word(what, w)) return false;
    std::string all;
    for (const char* c : words) {
        if (w == c) {
            out.push_back(w);
            return true;
        }
        if (!all.empty()) all += '|';
        all += c;
    }
    return r.fail("'" + w + "' is not one of " + all);
}

bool word(ArgReader& r, const char* what, std::vector<std::string>& out) {
    std::string w;
    if (!r.word(what, w)) return false;
    out.push_back(w);
    return true;
}

bool rest(ArgReader& r, const char* what, std::vector<std::string>& out) {
    std::string w;
    if (!r.rest(what, w)) return false;
    out.push_back(w);
    return true;
}

// Leaves one word unread, so the caller must follow it with another check, or end() will refuse
// the line.
bool allButLast(ArgReader& r, const char* what, std::vector<std::string>& out) {
    std::string w;
    if (!r.allButLast(what, w)) return false;
    out.push_back(w);
    return true;
}

// The table is built on the first call and shared by later ones. Parsing, isAct() and the usage
// messages all draw on it, so a new verb needs just one entry here, with its flags set to match
// where it may appear.
const std::vector<VerbRule>& rules() {
    using Args = std::vector<std::string>;
    constexpr std::int64_t kMaxFrames = ScriptParser::kMaxFrames;
    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    auto path = [](ArgReader& r, Args& a) { return rest(r, "PATH", a); };
    auto name = [](ArgReader& r, Args& a) { return rest(r, "NAME", a); };
    auto text = [](ArgReader& r, Args& a) { return rest(r, "TEXT", a); };
    auto key = [](ArgReader& r, Args& a) { return word(r, "KEY", a); };
    auto keyInt = [=](ArgReader& r, Args& a) {
        // The value must fit a signed 32-bit integer: 2147483647 is accepted and 2147483648 is
        // refused.
        return word(r, "KEY", a) && wholeNumber(r, "VALUE", a, kInt32Min, kInt32Max);
    };
    auto keyText = [](ArgReader& r, Args& a) { return word(r, "KEY", a) && rest(r, "TEXT", a); };
    static const std::vector<VerbRule> table = {
        {"frames", "frames N", false, true,
         [=](ArgReader& r, Args& a) { return wholeNumber(r, "N", a, 0, kMaxFrames); }},
        {"seconds", "seconds S", false, true,
         [](ArgReader& r, Args& a) { return duration(r, "S", a); }},
        {"until-scene", "until-scene NAME [timeout S]", false, true,
         [](ArgReader& r, Args& a) {
             // The name is a single word here, unlike in `scene`, because a timeout may follow; a
             // name with spaces needs quotes. The word `timeout` is checked but not kept, so the
             // seconds become the second argument.
             if (!word(r, "NAME", a)) return false;
             if (!r.more()) return true;
             std::string t;
             // The result can be ignored because more() has just been checked.
             r.word("timeout", t);
             if (t != "timeout") return r.fail("'" + t + "' where 'timeout S' may follow");
             return duration(r, "S", a);
         }},
        {"scene", "scene NAME", false, true, name},
        {"load", "load NAME", true, false, name},
        {"click", "click PATH", true, true, path},
        {"press", "press PATH", true, true, path},
        {"release", "release PATH", true, true, path},
        {"drag", "drag PATH VALUE", true, true,
         [](ArgReader& r, Args& a) {
             // "drag Big Knob 0.5" gives the arguments "Big Knob" and "0.5": the path may hold
             // spaces because the value is always the last word.
             return allButLast(r, "PATH VALUE", a) && number(r, "VALUE", a);
         }},
        {"type", "type PATH TEXT", true, true,
         [](ArgReader& r, Args& a) { return word(r, "PATH", a) && rest(r, "TEXT", a); }},
        {"key", "key NAME down|up|tap", false, true,
         [](ArgReader& r, Args& a) {
             if (!allButLast(r, "NAME down|up|tap", a)) return false;
             // The name is checked before the last word is read, so a line with both wrong reports
             // the key name.
             if (!keyFromName(a[0])) {
                 return r.fail("'" + a[0] + "' is not a key name (the keys: " + keyNameList() +
                               ")");
             }
             return choice(r, "down|up|tap", a, {"down", "up", "tap"});
         }},
        {"axis", "axis NAME VALUE", false, true,
         [](ArgReader& r, Args& a) {
             return allButLast(r, "NAME VALUE", a) && number(r, "VALUE", a);
         }},
        {"set-int", "set-int KEY VALUE", true, true, keyInt},
        {"set-float", "set-float KEY VALUE", true, true,
         [](ArgReader& r, Args& a) { return word(r, "KEY", a) && number(r, "VALUE", a); }},
        {"set-text", "set-text KEY TEXT", true, true, keyText},
        {"delete-key", "delete-key KEY", true, true, key},
        {"wall-clock", "wall-clock +DURATION|ISO-TIME", true, true,
         [](ArgReader& r, Args& a) {
             if (!word(r, "+DURATION|ISO-TIME", a)) return false;
             std::string why;
             // Both parsers serve only as checks here, and the text itself is kept. parseTime()
             // may give a reason in `why`, which is preferred below to the general message.
             if (WallTimeText::parseDuration(a[0]) || WallTimeText::parseTime(a[0], &why))
                 return true;
             if (!why.empty()) return r.fail(why);
             return r.fail("'" + a[0] + "' is neither a duration like +24h nor a time like " +
                           "2026-03-01T08:30:00Z");
         }},
        {"seed", "seed N", true, true,
         [](ArgReader& r, Args& a) {
             if (!word(r, "N", a)) return false;
             // Seeds cover the full unsigned 64-bit range, up to 18446744073709551615, which
             // wholeNumber() could not check with its signed bounds.
             if (!ScriptValue::unsignedInteger(a[0])) {
                 return r.fail("'" + a[0] + "' is not a whole number from 0");
             }
             return true;
         }},
        {"offline", "offline on|off", true, true,
         [](ArgReader& r, Args& a) {
             return choice(r, "on|off", a, {"on", "off"});
         }},
        {"ad", "ad next fill|nofill|close-early|earn", true, true,
         [](ArgReader& r, Args& a) {
             // The fixed word `next` is kept too, so the outcome is the second argument.
             return choice(r, "next", a, {"next"}) &&
                    choice(r, "fill|nofill|close-early|earn", a,
                           {"fill", "nofill", "close-early", "earn"});
         }},
        {"expect-int", "expect-int KEY VALUE", false, true, keyInt},
        {"expect-float", "expect-float KEY VALUE [TOL]", false, true,
         [](ArgReader& r, Args& a) {
             // Yields two arguments, or three when a tolerance is given.
             return word(r, "KEY", a) && number(r, "VALUE", a) && optionalNumber(r, a);
         }},
        {"expect-text", "expect-text KEY TEXT", false, true, keyText},
        {"expect-absent", "expect-absent KEY", false, true, key},
        {"expect-active", "expect-active PATH true|false", false, true,
         [](ArgReader& r, Args& a) {
             return allButLast(r, "PATH true|false", a) &&
                    choice(r, "true|false", a, {"true", "false"});
         }},
        {"expect-label", "expect-label PATH TEXT", false, true,
         [](ArgReader& r, Args& a) { return word(r, "PATH", a) && rest(r, "TEXT", a); }},
        {"expect-fill", "expect-fill PATH VALUE [TOL]", false, true,
         [](ArgReader& r, Args& a) {
             return word(r, "PATH", a) && number(r, "VALUE", a) && optionalNumber(r, a);
         }},
        {"expect-scene", "expect-scene NAME", false, true, name},
        {"expect-timescale", "expect-timescale VALUE", false, true,
         [](ArgReader& r, Args& a) { return number(r, "VALUE", a, 0); }},
        {"expect-event", "expect-event NAME [cloud|game|attribution]", false, true,
         [](ArgReader& r, Args& a) {
             // With no service named, only the name is pushed; the number of arguments tells the
             // two forms apart.
             return word(r, "NAME", a) &&
                    (!r.more() || choice(r, "service", a, {"cloud", "game", "attribution"}));
         }},
        {"expect-log", "expect-log TEXT", false, true, text},
        {"expect-no-log", "expect-no-log TEXT", false, true, text},
        {"screenshot", "screenshot FILE", false, true,
         [](ArgReader& r, Args& a) { return rest(r, "FILE", a); }},
        {"dump", "dump [PATH]", false, true,
         [](ArgReader& r, Args& a) { return !r.more() || rest(r, "PATH", a); }},
    };
    return table;
}

}  // namespace

// `command` is reset first, and its verb and arguments are filled in only after the whole line has
// passed. A refused line therefore leaves the verb empty, just as a blank one does, and the return
// value is what tells them apart.
bool ScriptParser::parseLine(std::string_view line, int number, ScriptCommand& command,
                             std::string& error) const {
    command = {};
    command.line = number;
    std::vector<LineToken> tokens;
    if (!LineTokenizer::split(line, tokens, error)) return false;
    if (tokens.empty()) return true;
    command.text =
        std::string(line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
    const std::string& verb = tokens.front().text;
    for (const VerbRule& g : rules()) {
        if (verb != g.verb) continue;
        // A known verb outside this grammar ends the search and gets the error below: `load` in a
        // script counts as unknown, and `frames` is refused as an act.
        if (!(grammar_ == Grammar::Script ? g.script : g.act)) break;
        ArgReader reader(line, tokens, frameTime_);
        std::vector<std::string> args;
        // end() runs only if collect() succeeded. Whichever of them fails has recorded its problem
        // in the reader, so the message is not blank.
        if (!g.collect(reader, args) || !reader.end()) {
            error = reader.problem() + " (usage: " + g.usage + ")";
            return false;
        }
        command.verb = verb;
        command.args = std::move(args);
        return true;
    }
    error = grammar_ == Grammar::Script ? "unknown command '" + verb + "'"
                                        : "'" + verb + "' is not an act a replay performs";
    return false;
}

ScriptParser::Result ScriptParser::parse(std::istream& in) const {
    Result result;
    std::string line;
    // Blank and comment lines are counted too, so the numbers match the file as an editor shows
    // it.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline() removes only the '\n', so a file with CRLF line ends would otherwise leave a
        // '\r' on the last argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ScriptCommand command;
        std::string error;
        if (!parseLine(line, number, command, error)) {
            // Parsing stops at the first bad line, but the commands before it stay in the result.
            // Callers must look at `errorLine`, not at whether `commands` is empty.
            result.errorLine = number;
            result.error = error;
            return result;
        }
        if (!command.verb.empty()) result.commands.push_back(std::move(command));
    }
    return result;
}

// Depends on the table alone, not on a parser's grammar; an unknown verb gives false.
bool ScriptParser::isAct(std::string_view verb) {
    for (const VerbRule& g : rules()) {
        if (verb == g.verb) return g.act;
    }
    return false;
}

std::string ScriptParser::format(const std::string& verb, const std::vector<std::string>& args) {
    std::string out = verb;
    for (const std::string& a : args) {
        out += ' ';
        // Every argument goes through quote(), so that one with spaces stays a single argument
        // when the line is read back.
        out += LineTokenizer::quote(a);
    }
    return out;
}

}  // namespace bl::app
