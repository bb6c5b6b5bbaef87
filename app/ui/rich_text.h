#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace bl::app {

// A piece of a label in one style.
struct TextRun {
    std::string text;
    std::optional<Color> color;  // empty: the label's colour
    bool bold = false;
    float sizeScale = 1;  // from <size=N>, relative to the label's size
};

// The rich-text tags labels may carry: <b>, <i>, <color=#rrggbb[aa]> or a colour name,
// <size=N>, and their closing tags. Anything else that looks like a tag is shown as written.
class RichText {
  public:
    static std::vector<TextRun> parse(std::string_view text, float baseSize);
    // The text without its tags.
    static std::string plain(std::string_view text);
};

}  // namespace bl::app
