#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace bl::app {

// The interface's type: DejaVu Sans, regular and bold, at a ladder of sizes so labels from a
// small caption to a splash title are drawn near their own size and stay sharp.
class UiFonts {
  public:
    // Fills an empty `atlas` with the fonts and builds it. With a `cache` file, a later start
    // reads the atlas built from the same font files from it instead, and a build leaves it
    // there. Without the font files the atlas's built-in font stands in, and the answer says
    // why (for the log; empty when all is well). It logs nothing itself, so it may run on a
    // thread of its own.
    std::string load(ImFontAtlas& atlas, const std::filesystem::path& cache = {});

    struct Choice {
        ImFont* font = nullptr;
        float size = 0;  // pixels to draw it at
    };
    // The font to draw `pixels` tall text with.
    Choice pick(float pixels, bool bold) const;

  private:
    struct Loaded {
        float size;
        ImFont* regular;
        ImFont* bold;
    };
    std::vector<Loaded> fonts_;
};

}  // namespace bl::app
