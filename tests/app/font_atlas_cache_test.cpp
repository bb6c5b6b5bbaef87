#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "app/ui/font_atlas_cache.h"
#include "app/ui/ui_fonts.h"
#include "content/scenes/scene_registry.h"
#include "engine/scene/scene_manager.h"
#include "tests/app/offscreen_frame.h"
#include "tests/support/headless_game.h"
#include "tests/support/scratch_file.h"

namespace bl::test {
namespace {

std::vector<char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The atlas as the interface draws with it: its texture and every font's metrics and glyphs.
void expectSameAtlas(ImFontAtlas& a, ImFontAtlas& b) {
    unsigned char *pa = nullptr, *pb = nullptr;
    int wa = 0, ha = 0, wb = 0, hb = 0;
    a.GetTexDataAsAlpha8(&pa, &wa, &ha);
    b.GetTexDataAsAlpha8(&pb, &wb, &hb);
    ASSERT_EQ(wa, wb);
    ASSERT_EQ(ha, hb);
    EXPECT_EQ(std::memcmp(pa, pb, static_cast<std::size_t>(wa) * static_cast<std::size_t>(ha)), 0);
    EXPECT_EQ(a.TexUvWhitePixel.x, b.TexUvWhitePixel.x);
    EXPECT_EQ(a.TexUvWhitePixel.y, b.TexUvWhitePixel.y);
    ASSERT_EQ(a.Fonts.Size, b.Fonts.Size);
    for (int f = 0; f < a.Fonts.Size; ++f) {
        const ImFont& x = *a.Fonts[f];
        const ImFont& y = *b.Fonts[f];
        EXPECT_EQ(x.FontSize, y.FontSize);
        EXPECT_EQ(x.Ascent, y.Ascent);
        EXPECT_EQ(x.Descent, y.Descent);
        EXPECT_EQ(x.FallbackChar, y.FallbackChar);
        ASSERT_EQ(x.Glyphs.Size, y.Glyphs.Size);
        EXPECT_EQ(std::memcmp(x.Glyphs.Data, y.Glyphs.Data,
                              sizeof(ImFontGlyph) * static_cast<std::size_t>(x.Glyphs.Size)),
                  0)
            << "font " << f;
        const char* text = "BLUELIGHT 1 000 \xe2\x82\xac Caf\xc3\xa9?";
        EXPECT_EQ(x.CalcTextSizeA(x.FontSize, 1e9f, 0, text).x,
                  y.CalcTextSizeA(y.FontSize, 1e9f, 0, text).x);
    }
}

// A start with a font cache reads the atlas the start before built: the same texture, fonts
// and glyphs, and the file is left as it was.
TEST(FontCache, AnAtlasBuiltOnceIsReadBackWhole) {
    const std::filesystem::path file = scratchFile("fonts_whole.cache");
    app::UiFonts first, second;
    ImFontAtlas built, read;
    EXPECT_EQ(first.load(built, file), "");
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    const std::vector<char> kept = bytesOf(file);
    const auto written = std::filesystem::last_write_time(file);
    EXPECT_EQ(second.load(read, file), "");
    expectSameAtlas(built, read);
    EXPECT_EQ(bytesOf(file), kept);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    for (float pixels : {18.0f, 30.0f, 96.0f}) {
        EXPECT_EQ(second.pick(pixels, true).font->FontSize, first.pick(pixels, true).font->FontSize)
            << pixels;
    }
}

// A file that cannot be used is not read (the atlas it was to fill stays empty), and the next
// start builds the atlas afresh and leaves a good file in its place.
TEST(FontCache, AFileThatCannotBeUsedIsBuiltAgainAndReplaced) {
    const std::filesystem::path goodFile = scratchFile("fonts_good.cache");
    {
        app::UiFonts fonts;
        ImFontAtlas atlas;
        ASSERT_EQ(fonts.load(atlas, goodFile), "");
    }
    const std::vector<char> good = bytesOf(goodFile);
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* name;
        std::vector<char> bytes;
        bool folder = false;
    };
    std::vector<char> huge = good;
    // The texture's width, just after the magic, the key's length and the key.
    std::uint32_t keyLength = 0;
    std::memcpy(&keyLength, huge.data() + 8, sizeof(keyLength));
    const std::int32_t wide = 1 << 30;
    std::memcpy(huge.data() + 12 + keyLength, &wide, sizeof(wide));
    // The key the interface's fonts are kept under, as the good file holds it.
    const std::string key(good.data() + 12, keyLength);
    {
        ImFontAtlas atlas;
        ASSERT_TRUE(app::FontAtlasCache(goodFile, key).read(atlas));
        EXPECT_EQ(atlas.Fonts.Size, 14);
    }
    std::vector<char> otherKey;
    {
        const std::filesystem::path other = scratchFile("fonts_other.cache");
        app::UiFonts fonts;
        ImFontAtlas atlas;
        fonts.load(atlas);
        ASSERT_TRUE(app::FontAtlasCache(other, "other fonts").write(atlas));
        otherKey = bytesOf(other);
    }
    const Case cases[] = {
        {"empty", {}},
        {"cut_short", std::vector<char>(good.begin(), good.begin() + good.size() / 2)},
        {"one_byte_more",
         [&] {
             std::vector<char> b = good;
             b.push_back(0);
             return b;
         }()},
        {"not_an_atlas", std::vector<char>(4096, 'x')},
        {"built_from_other_fonts", otherKey},
        {"a_texture_too_wide", huge},
        {"a_folder", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = scratchFile(std::string("fonts_") + c.name + ".cache");
        if (c.folder) {
            std::filesystem::create_directories(file);
        } else {
            writeBytes(file, c.bytes);
        }
        ImFontAtlas untouched;
        EXPECT_FALSE(app::FontAtlasCache(file, key).read(untouched));
        EXPECT_EQ(untouched.Fonts.Size, 0);
        EXPECT_EQ(untouched.TexPixelsAlpha8, nullptr);

        app::UiFonts fonts;
        ImFontAtlas atlas;
        EXPECT_EQ(fonts.load(atlas, file), "");
        EXPECT_EQ(fonts.pick(60, true).font->FontSize, 60);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
        EXPECT_GT(width * height, 1 << 20) << "the whole atlas is built";
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(file)) << "a folder is left alone";
        } else {
            EXPECT_EQ(bytesOf(file), good) << "a good file in its place";
        }
    }
}

class FontCacheFrame : public OffscreenFrame {};

// The title screen drawn by a start that reads the atlas is the one a start that built it
// drew, pixel for pixel.
TEST_F(FontCacheFrame, TheTitleScreenIsTheSameFromACachedAtlas) {
    const std::filesystem::path file = scratchFile("fonts_frame.cache");
    HeadlessGame game;
    content::registerScenes(game.engine().scenes());
    game.engine().scenes().activateNow("MainMenu");
    game.step(2);
    std::vector<Picture> pictures;
    for (const char* start : {"built", "read"}) {
        window_->makeCurrent();
        presenter_ = std::make_unique<app::Presenter>(file);
        ASSERT_TRUE(presenter_->init(*window_));
        pictures.push_back(shoot(game.engine(), std::string("font_cache_") + start));
    }
    ASSERT_EQ(pictures[0].rgba.size(), pictures[1].rgba.size());
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba);
    EXPECT_GT(pictures[1].distinctColors(), 20) << "the frame is blank";
}

}  // namespace
}  // namespace bl::test
