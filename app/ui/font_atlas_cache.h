#pragma once

#include <filesystem>
#include <string>

struct ImFontAtlas;

namespace bl::app {

// A built font atlas kept in a file, so a later start reads its glyphs instead of drawing them
// again (most of the interface's start-up work on a CPU). The file holds a key saying what
// the atlas was built from (the font files, their sizes and dates, the faces and their ranges,
// Dear ImGui's version); a file for another key, or one that cannot be read whole, is not used.
class FontAtlasCache {
  public:
    // `key` says what the atlas holds; `file` may be absent.
    FontAtlasCache(std::filesystem::path file, std::string key);

    // Fills an empty `atlas` with the fonts, glyphs and texture kept in the file, in the order
    // they were added. False, leaving the atlas empty, when the file is absent, for another key
    // or damaged.
    bool read(ImFontAtlas& atlas) const;
    // Keeps the built `atlas` in the file (written aside and moved into place, so a reader
    // never sees half a file). False when it cannot be written.
    bool write(const ImFontAtlas& atlas) const;

    // What describes a font file for a key: its path, size and modification time.
    static std::string describeFile(const std::filesystem::path& font);

  private:
    std::filesystem::path file_;
    std::string key_;
};

}  // namespace bl::app
