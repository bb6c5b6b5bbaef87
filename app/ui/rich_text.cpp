/*
 * Splits marked-up text into runs that each carry one colour, weight and size scale. A single
 * left-to-right scan keeps the open colours and sizes on stacks and the bold depth in a counter,
 * and the run being built takes its style from their current state. A tag that isn't recognised,
 * or whose value can't be read, stays in the text as ordinary characters. Plain text comes from
 * the same scan with the styles thrown away, so both agree on what counts as a tag.
 */
#include "app/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace bl::app {

namespace {

std::optional<Color> parseColor(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) {
        v = v.substr(1, v.size() - 2);
    }
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        // Eight digits carry opacity in the last byte: #ff000080 gives rgb 0xff0000 and alpha
        // 128/255, about 0.5.
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        // Parsing stops at the first non-hex character without an error, so the end pointer must
        // be checked to refuse "12345g".
        if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
        if (v.size() == 6) return Color::hex(value);
        return Color::hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
    }
    struct Named {
        std::string_view name;
        unsigned rgb;
    };
    static constexpr Named names[] = {
        {"white", 0xffffff}, {"black", 0x000000},  {"red", 0xff0000},    {"green", 0x00ff00},
        {"blue", 0x0000ff},  {"yellow", 0xffeb04}, {"orange", 0xffa500}, {"grey", 0x808080},
        {"gray", 0x808080},  {"cyan", 0x00ffff},   {"magenta", 0xff00ff}};
    for (const Named& n : names) {
        if (n.name == v) return Color::hex(n.rgb);
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> RichText::parse(std::string_view text, float baseSize) {
    std::vector<TextRun> runs;
    // The bottom entry means no colour was set by a tag; it is never popped, so back() stays valid
    // after surplus closing tags.
    std::vector<std::optional<Color>> colors{std::nullopt};
    std::vector<float> sizes{1};
    // A depth, not a flag: in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0;
    TextRun current;
    auto style = [&] {
        TextRun r;
        r.color = colors.back();
        r.bold = bold > 0;
        r.sizeScale = sizes.back();
        return r;
    };
    // Must run before a tag changes the stacks or the depth, so that the finished text keeps the
    // style it was written under.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current = style();
    };
    current = style();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    if (bold > 0) --bold;
                } else if (tag == "i" || tag == "/i") {
                    // Slanted type is drawn upright.
                } else if (tag.rfind("color=", 0) == 0) {
                    auto c = parseColor(tag.substr(6));
                    known = c.has_value();
                    if (known) {
                        flush();
                        colors.push_back(c);
                    }
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    // strtof needs a terminated string, which a view into the middle of the text
                    // is not.
                    std::string value(tag.substr(5));
                    char* stop = nullptr;
                    float px = std::strtof(value.c_str(), &stop);
                    // The whole value must be a number, so "24px" is refused; a positive baseSize
                    // also guards the division below.
                    known = stop && *stop == '\0' && px > 0 && baseSize > 0;
                    if (known) {
                        flush();
                        // Relative to baseSize, not to the enclosing size: 36 on a base of 24
                        // gives 1.5 at any nesting.
                        sizes.push_back(px / baseSize);
                    }
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    current = style();
                    i = end + 1;
                    continue;
                }
            }
        }
        // After a refused tag only the '<' is taken and the scan resumes right behind it, so
        // "<<b>" yields a literal '<' and then a working bold tag.
        current.text.push_back(text[i]);
        ++i;
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string RichText::plain(std::string_view text) {
    std::string out;
    // Any positive base would do, since the scale is unused; with 0 the size tags would be refused
    // and show up in the result.
    for (const TextRun& r : parse(text, 1))
        out += r.text;
    return out;
}

}  // namespace bl::app
