#include "app/ui/ui_fonts.h"

#include <filesystem>
#include <iterator>
#include <string>

#include <SDL.h>

#include <imgui.h>

#include "app/ui/font_atlas_cache.h"

namespace bl::app {

namespace {

// Latin-1 with typographic punctuation, the euro, arrows, a star and a tick.
const ImWchar kLatin[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022,
                          0x2022, 0x2026, 0x2026, 0x20AC, 0x20AC, 0x2190, 0x2193,
                          0x2605, 0x2605, 0x2713, 0x2713, 0};
// Titles need no accents; keeping them to ASCII keeps the atlas small.
const ImWchar kAscii[] = {0x0020, 0x007E, 0};

constexpr float kSizes[] = {18, 24, 32, 44, 60, 80, 100};

// Large type needs no horizontal oversampling and would fill the atlas with it.
int oversample(float size) {
    return size >= 40 ? 1 : 2;
}
const ImWchar* ranges(float size) {
    return size >= 70 ? kAscii : kLatin;
}

// The installed copy beside the executable when there is one, else the system's.
std::string fontFile(const char* installedName, const char* systemPath) {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path installed =
            std::filesystem::path(base) / BL_DATA_FROM_BIN / "fonts" / installedName;
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
    }
    return systemPath;
}

}  // namespace

std::string UiFonts::load(ImFontAtlas& atlas, const std::filesystem::path& cache) {
    fonts_.clear();
    // The atlas as tall as its glyphs need, not the next power of two: nearly half the pixels
    // to convert and upload before the first frame.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    const std::string regularFile = fontFile("DejaVuSans.ttf", BL_FONT_REGULAR);
    const std::string boldFile = fontFile("DejaVuSans-Bold.ttf", BL_FONT_BOLD);
    const char* regular = regularFile.c_str();
    const char* bold = boldFile.c_str();
    if (!std::filesystem::exists(regular) || !std::filesystem::exists(bold)) {
        ImFont* fallback = atlas.AddFontDefault();
        fonts_.push_back({13, fallback, fallback});
        return std::string("the interface font is missing (") + regular +
               "; install fonts-dejavu-core); using a plain built-in font";
    }
    // What the atlas is built from, faces and all: a cached atlas is used only for the same.
    std::string key =
        std::string("imgui ") + IMGUI_VERSION + "\n" + FontAtlasCache::describeFile(regular) +
        "\n" + FontAtlasCache::describeFile(bold) + "\n" + std::to_string(atlas.Flags) + "\n";
    for (float size : kSizes) {
        key += std::to_string(size) + " " + std::to_string(oversample(size)) + ":";
        for (const ImWchar* c = ranges(size); *c; ++c)
            key += " " + std::to_string(*c);
        key += "\n";
    }
    const FontAtlasCache cached(cache, key);
    if (cached.read(atlas)) {
        if (atlas.Fonts.Size == 2 * static_cast<int>(std::size(kSizes))) {
            for (std::size_t i = 0; i < std::size(kSizes); ++i) {
                const int at = 2 * static_cast<int>(i);
                fonts_.push_back({kSizes[i], atlas.Fonts[at], atlas.Fonts[at + 1]});
            }
            return {};
        }
        atlas.Clear();
        atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    }
    for (float size : kSizes) {
        ImFontConfig config;
        config.OversampleH = oversample(size);
        config.OversampleV = 1;
        config.PixelSnapH = true;
        ImFont* r = atlas.AddFontFromFileTTF(regular, size, &config, ranges(size));
        ImFont* b = atlas.AddFontFromFileTTF(bold, size, &config, ranges(size));
        if (r && b) fonts_.push_back({size, r, b});
    }
    if (fonts_.size() == std::size(kSizes) && atlas.Build()) cached.write(atlas);
    if (fonts_.empty()) {
        ImFont* fallback = atlas.AddFontDefault();
        fonts_.push_back({13, fallback, fallback});
        return "the interface font could not be read; using a plain built-in font";
    }
    return {};
}

UiFonts::Choice UiFonts::pick(float pixels, bool bold) const {
    if (fonts_.empty()) return {};
    const Loaded* best = &fonts_.back();
    for (const Loaded& f : fonts_) {
        if (f.size >= pixels * 0.95f) {
            best = &f;
            break;
        }
    }
    return {bold ? best->bold : best->regular, pixels};
}

}  // namespace bl::app
