/*
 * Cuts a line into words in one forward pass, and writes a word so that the same pass reads it
 * back. The two directions share `isSpace` and the escape set, so a change to one needs the
 * matching change in the other.
 */
#include "app/script/line_tokenizer.h"

namespace bl::app {

namespace {

// Counting `\r` as space drops the line ending left over from files with CRLF.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// On failure `tokens` keeps the words found before the fault; on success `error` is left as it
// was.
bool LineTokenizer::split(std::string_view line, std::vector<LineToken>& tokens,
                          std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        // Tested only where a word starts, so `a#b` stays one word.
        if (i >= line.size() || line[i] == '#') return true;
        LineToken token;
        token.begin = i;
        if (line[i] != '"') {
            while (i < line.size() && !isSpace(line[i]))
                token.text.push_back(line[i++]);
        } else {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Taking the next character here keeps `\"` from closing the word. A backslash at
                // the very end of the line is kept as it is, and the quote then counts as
                // unterminated.
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    switch (e) {
                        case 'n':
                            token.text.push_back('\n');
                            break;
                        case 't':
                            token.text.push_back('\t');
                            break;
                        case '"':
                        case '\\':
                            token.text.push_back(e);
                            break;
                        // Unknown escapes keep their backslash, so `"C:\dir"` reads as `C:\dir`.
                        default:
                            token.text.push_back('\\');
                            token.text.push_back(e);
                    }
                    continue;
                }
                token.text.push_back(c);
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            if (i < line.size() && !isSpace(line[i])) {
                error = "a closing quote must be followed by a space";
                return false;
            }
        }
        // One past the last character: `"a b"` at the start of a line spans 0 to 5.
        token.end = i;
        tokens.push_back(std::move(token));
    }
}

std::string LineTokenizer::quote(std::string_view text, bool always) {
    // A backslash alone needs no quotes, since `split` takes unquoted words literally.
    bool needed = always || text.empty() || text.front() == '"' || text.front() == '#';
    for (char c : text)
        needed = needed || isSpace(c);
    if (!needed) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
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
            case '\t':
                out += "\\t";
                break;
            default:
                out.push_back(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace bl::app
