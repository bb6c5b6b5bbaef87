/*
 * Reads JSON text into a tree of Json values and writes such a tree back as text. Parsing runs
 * through a Parser that walks the text once with a single shared cursor, its methods recursing
 * from value to object or array and back; the first failure unwinds them all and becomes the error
 * message. Reading accessors fall back to a default or an empty result on a type mismatch, while
 * set and push turn the value into the container they need. Writing recurses the same way and
 * gathers everything in one string.
 */
#include "packages/network/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bl::net {

namespace {

// One shared null, so that a lookup that finds nothing can still return a reference that stays
// valid.
const Json& nullJson() {
    static const Json none;
    return none;
}

void escape(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void number(std::string& out, double d) {
    // JSON has no spelling for infinity or NaN, so they are written as null and read back as null,
    // not as a number.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Whole numbers print without a fraction, so counters and codes read naturally.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) {
        // The bound tested above is 2^53, well inside int64, so the cast cannot overflow. 3.0
        // prints as 3; a larger whole number such as 1e300 goes to to_chars instead.
        out += std::to_string(static_cast<std::int64_t>(d));
        return;
    }
    // The shortest text that reads back as the same double.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, ec == std::errc() ? end : buf);
}

// Encodes one code point as one to four bytes, the lead byte carrying the high bits and each
// further byte six more. 0xE9 gives 0xC3 0xA9. Callers must have joined surrogate pairs first, as
// nothing here rejects a lone half.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Recursive descent over the text; nesting is bounded so a hostile document cannot exhaust the
// stack.
class Parser {
  public:
    // Keeps only a view, so the text must outlive the parser; parsed strings are copied out of it.
    explicit Parser(std::string_view text) : s_(text) {}

    // Accepts exactly one value with optional white space around it. `out` may already be filled
    // when trailing text makes this fail, so callers must go by the result.
    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        if (i_ != s_.size()) return fail("unexpected text after the value");
        return true;
    }

    // Finds the line only now, by counting the newlines before the failure, which spares the
    // parsing methods from tracking it. Meaningful only after a failure.
    std::string error() const {
        int line = 1;
        for (std::size_t k = 0; k < errorAt_ && k < s_.size(); ++k)
            line += s_[k] == '\n';
        return message_ + " (line " + std::to_string(line) + ")";
    }

  private:
    static constexpr int kMaxDepth = 64;

    // Keeps the first message and position, the ones nearest the cause. Returns false so that
    // callers can report and leave in one statement.
    bool fail(const char* message) {
        if (message_.empty()) {
            message_ = message;
            errorAt_ = i_;
        }
        return false;
    }
    void skipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return fail("unknown word");
        i_ += word.size();
        return true;
    }

    // Chooses the method by the first character; the caller must have skipped white space. `depth`
    // is 0 for the outermost value and grows by one per container, so 65 nested empty arrays parse
    // and a 66th fails.
    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        if (i_ >= s_.size()) return fail("unexpected end of text");
        char c = s_[i_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string str;
            if (!string(str)) return false;
            out = Json(std::move(str));
            return true;
        }
        // The comma expression assigns `out` only once the whole word has matched, and then yields
        // true.
        if (c == 't') return literal("true") && (out = Json(true), true);
        if (c == 'f') return literal("false") && (out = Json(false), true);
        if (c == 'n') return literal("null") && (out = Json(), true);
        // Whatever is left must be a number, so a stray character such as ']' after a trailing
        // comma is reported from there as unexpected.
        return numberValue(out);
    }

    // Starts on the '{' and ends just past the '}'. Members keep the order of the text, and a
    // repeated name is stored again, not merged; lookups then find the first.
    bool object(Json& out, int depth) {
        ++i_;
        Json::Object members;
        skipSpace();
        // The empty object is handled ahead of the loop, because inside it a member name is
        // required: {"a":1,} therefore fails after the comma.
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            out = Json(std::move(members));
            return true;
        }
        while (true) {
            skipSpace();
            if (i_ >= s_.size() || s_[i_] != '"') return fail("expected a member name");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (i_ >= s_.size() || s_[i_] != ':') return fail("expected ':'");
            ++i_;
            skipSpace();
            Json v;
            if (!value(v, depth + 1)) return false;
            members.emplace_back(std::move(key), std::move(v));
            skipSpace();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
                out = Json(std::move(members));
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    // Works as object does, without names; `out` is set only when the closing bracket is reached.
    bool array(Json& out, int depth) {
        ++i_;
        Json::Array items;
        skipSpace();
        if (i_ < s_.size() && s_[i_] == ']') {
            ++i_;
            out = Json(std::move(items));
            return true;
        }
        while (true) {
            skipSpace();
            Json v;
            if (!value(v, depth + 1)) return false;
            items.push_back(std::move(v));
            skipSpace();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') {
                ++i_;
                out = Json(std::move(items));
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    // Reads four hex digits of either case, shifting four bits in for each: 00e9 gives 0xE9. On
    // failure `cp` may hold a partial value.
    bool hex4(std::uint32_t& cp) {
        if (i_ + 4 > s_.size()) return fail("short \\u escape");
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            char h = s_[i_++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= h - '0';
            else if (h >= 'a' && h <= 'f')
                cp |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                cp |= h - 'A' + 10;
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    // Starts on the opening quote and ends just past the closing one, appending the decoded text
    // to `out`, which callers pass in empty. Also used for member names.
    bool string(std::string& out) {
        ++i_;
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unterminated
            // string.
            if (i_ >= s_.size()) break;
            char e = s_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        std::uint32_t low;
                        if (s_.substr(i_, 2) != "\\u") return fail("lone surrogate");
                        i_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("lone surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    bool numberValue(Json& out) {
        std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // Requiring a digit here keeps out the words from_chars would accept, such as inf and nan.
        if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9') return fail("unexpected character");
        // Gathers every character a number could contain without checking their order; from_chars
        // judges that below. For 1-2 it stops after the 1, short of the end, so the text is
        // refused. A number too large for a double, such as 1e999, fails too.
        while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.' ||
                                  s_[i_] == 'e' || s_[i_] == 'E' || s_[i_] == '+' || s_[i_] == '-'))
            ++i_;
        double d = 0;
        auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + i_, d);
        if (ec != std::errc() || end != s_.data() + i_) {
            i_ = start;
            return fail("bad number");
        }
        out = Json(d);
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::string message_;
    std::size_t errorAt_ = 0;
};

}  // namespace

// The typed readers never convert: the text "1" or the number 1 gives the fallback here.
bool Json::asBool(bool fallback) const {
    const bool* b = std::get_if<bool>(&value_);
    return b ? *b : fallback;
}

double Json::asNumber(double fallback) const {
    const double* d = std::get_if<double>(&value_);
    return d ? *d : fallback;
}

std::string Json::asString(std::string_view fallback) const {
    const std::string* s = std::get_if<std::string>(&value_);
    return s ? *s : std::string(fallback);
}

// Anything but an array yields a shared empty one, so callers can loop over the result without
// checking the type.
const Json::Array& Json::items() const {
    static const Array none;
    const Array* a = std::get_if<Array>(&value_);
    return a ? *a : none;
}

const Json::Object& Json::members() const {
    static const Object none;
    const Object* o = std::get_if<Object>(&value_);
    return o ? *o : none;
}

// A missing name, or a value that is no object, gives the shared null, so chained lookups such as
// a["b"]["c"] need no checks between steps. The search is linear and the first match wins.
const Json& Json::operator[](std::string_view key) const {
    for (const auto& [k, v] : members()) {
        if (k == key) return v;
    }
    return nullJson();
}

// Tells a member that is present but null from an absent one, which operator[] cannot.
bool Json::has(std::string_view key) const {
    for (const auto& m : members()) {
        if (m.first == key) return true;
    }
    return false;
}

// Discards any value that is not an object and starts an empty one. An existing name keeps its
// place and gets the new value; a new name goes last. Returns this value for chaining.
Json& Json::set(std::string_view key, Json value) {
    if (!isObject()) value_ = Object{};
    auto& members = std::get<Object>(value_);
    for (auto& [k, v] : members) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    members.emplace_back(std::string(key), std::move(value));
    return *this;
}

// As with set, a value of another type is dropped and replaced by an empty array first.
Json& Json::push(Json value) {
    if (!isArray()) value_ = Array{};
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

// `depth` is the level of this value's own brackets: children are indented one level deeper and
// the closing bracket returns to it. An `indent` of 0 leaves out line breaks and the space after
// the colon. Empty containers stay on one line as [] or {}.
void Json::write(std::string& out, int indent, int depth) const {
    auto newline = [&](int d) {
        if (indent == 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * d), ' ');
    };
    if (isNull()) {
        out += "null";
    } else if (const bool* b = std::get_if<bool>(&value_)) {
        out += *b ? "true" : "false";
    } else if (const double* d = std::get_if<double>(&value_)) {
        number(out, *d);
    } else if (const std::string* s = std::get_if<std::string>(&value_)) {
        escape(out, *s);
    } else if (const Array* a = std::get_if<Array>(&value_)) {
        out += '[';
        for (std::size_t k = 0; k < a->size(); ++k) {
            if (k) out += ',';
            newline(depth + 1);
            (*a)[k].write(out, indent, depth + 1);
        }
        if (!a->empty()) newline(depth);
        out += ']';
    } else {
        // The last branch takes the value to be an object, and std::get throws if it is not, so a
        // further value type would need its own branch above.
        const Object& o = std::get<Object>(value_);
        out += '{';
        for (std::size_t k = 0; k < o.size(); ++k) {
            if (k) out += ',';
            newline(depth + 1);
            escape(out, o[k].first);
            out += indent ? ": " : ":";
            o[k].second.write(out, indent, depth + 1);
        }
        if (!o.empty()) newline(depth);
        out += '}';
    }
}

std::string Json::dump() const {
    std::string out;
    write(out, 0, 0);
    return out;
}

std::string Json::pretty() const {
    std::string out;
    write(out, 2, 0);
    out += '\n';
    return out;
}

// Returns null on failure, the same as for the text null, so only `error` tells them apart: it is
// filled on failure and cleared on success. It may be a null pointer.
Json Json::parse(std::string_view text, std::string* error) {
    Parser parser(text);
    Json out;
    if (!parser.document(out)) {
        if (error) *error = parser.error();
        // A fresh null, not `out`, which already holds a value when the failure was trailing text.
        return Json();
    }
    if (error) error->clear();
    return out;
}

}  // namespace bl::net
