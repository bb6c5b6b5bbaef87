/*
 * Saves a built font atlas as one flat run of bytes and rebuilds an atlas from it. The writing and
 * reading sides must go through the same fields in the same order and widths, because nothing in
 * the file names a field. Values are stored as they lie in memory, so a file suits only programs
 * with the same type sizes and byte order. Reading gathers and checks everything in local copies
 * first, and only then clears and fills the atlas.
 */
#include "app/ui/font_atlas_cache.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <imgui.h>

namespace bl::app {

namespace {

// Compared before anything else is read. A change to the order or width of the stored fields needs
// a new value here, or an older file with the same key would be misread.
constexpr char kMagic[8] = {'B', 'L', 'A', 'T', 'L', 'A', 'S', '1'};
// A texture no larger than the GPU's usual limit, and counts far beyond any real atlas: a
// damaged file cannot make the reader allocate without bound.
constexpr std::int32_t kMaxSide = 16384;
constexpr std::uint32_t kMaxFonts = 256, kMaxGlyphs = 1u << 17;

// Ten four-byte fields without padding, so a glyph can be copied to and from the file as 40 plain
// bytes, free of the bit fields in ImFontGlyph.
struct Glyph {
    std::uint32_t codepoint;
    float advance, x0, y0, x1, y1, u0, v0, u1, v1;
};

class Writer {
  public:
    // Copies the value's own bytes, so T must be plain data without pointers. An array passed by
    // reference goes in whole, as TexUvLines does.
    template <typename T>
    void put(const T& value) {
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void put(const void* data, std::size_t size) {
        const auto* p = static_cast<const char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<char> bytes;
};

class Reader {
  public:
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    template <typename T>
    bool get(T& value) {
        return get(&value, sizeof(T));
    }
    bool get(void* data, std::size_t size) {
        // `at_` never passes the end, so the subtraction cannot wrap, while adding a huge `size`
        // to `at_` could. On failure neither the target nor the position changes.
        if (bytes_.size() - at_ < size) return false;
        std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    // Only a reference: the bytes must outlive the reader.
    const std::vector<char>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

FontAtlasCache::FontAtlasCache(std::filesystem::path file, std::string key)
    : file_(std::move(file)), key_(std::move(key)) {}

std::string FontAtlasCache::describeFile(const std::filesystem::path& font) {
    // With an error code the calls do not throw. A missing font gives its path and two zeros, so
    // the key changes once the file appears.
    std::error_code ec;
    const auto size = std::filesystem::file_size(font, ec);
    const auto time = std::filesystem::last_write_time(font, ec);
    return font.string() + " " + std::to_string(ec ? 0 : size) + " " +
           std::to_string(ec ? 0 : time.time_since_epoch().count());
}

bool FontAtlasCache::write(const ImFontAtlas& atlas) const {
    if (file_.empty() || !atlas.TexPixelsAlpha8 || atlas.Fonts.Size == 0) return false;
    Writer w;
    w.put(kMagic, sizeof(kMagic));
    w.put(static_cast<std::uint32_t>(key_.size()));
    w.put(key_.data(), key_.size());
    w.put(static_cast<std::int32_t>(atlas.TexWidth));
    w.put(static_cast<std::int32_t>(atlas.TexHeight));
    w.put(atlas.Flags);
    w.put(atlas.TexUvScale);
    w.put(atlas.TexUvWhitePixel);
    w.put(atlas.TexUvLines);
    w.put(static_cast<std::uint32_t>(atlas.Fonts.Size));
    for (const ImFont* font : atlas.Fonts) {
        w.put(font->FontSize);
        w.put(font->Ascent);
        w.put(font->Descent);
        w.put(font->FallbackChar);
        w.put(font->EllipsisChar);
        w.put(font->DotChar);
        w.put(static_cast<std::uint32_t>(font->Glyphs.Size));
        for (const ImFontGlyph& g : font->Glyphs) {
            w.put(Glyph{g.Codepoint, g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
        }
    }
    w.put(atlas.TexPixelsAlpha8,
          static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight));

    std::error_code ec;
    std::filesystem::path aside = file_;
    // The process id keeps two programs that save at once from writing into the same side file. It
    // lies beside the real one, so the move stays within one directory.
    aside += ".new" + std::to_string(::getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(w.bytes.data(), static_cast<std::streamsize>(w.bytes.size()));
        // Flushing brings a full disk or a failed open to light here, before the old file is
        // replaced. The block then closes the stream ahead of the rename.
        if (!out.flush()) {
            std::filesystem::remove(aside, ec);
            return false;
        }
    }
    std::filesystem::rename(aside, file_, ec);
    if (ec) std::filesystem::remove(aside, ec);
    return !ec;
}

bool FontAtlasCache::read(ImFontAtlas& atlas) const {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::is_regular_file(file_, ec)) return false;
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    Reader r(bytes);
    char magic[sizeof(kMagic)] = {};
    std::uint32_t keySize = 0;
    // The stored length must equal the expected one before a string of that size is made, so a
    // damaged length cannot cause a huge allocation.
    if (!r.get(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !r.get(keySize) || keySize != key_.size()) {
        return false;
    }
    std::string key(keySize, '\0');
    if (!r.get(key.data(), keySize) || key != key_) return false;

    std::int32_t width = 0, height = 0;
    ImFontAtlasFlags flags = 0;
    ImVec2 uvScale, white;
    ImVec4 lines[IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1];
    std::uint32_t fontCount = 0;
    // Conditions run left to right, so this is also the reading order: moving a read would shift
    // each field after it.
    if (!r.get(width) || !r.get(height) || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide || !r.get(flags) || !r.get(uvScale) || !r.get(white) || !r.get(lines) ||
        !r.get(fontCount) || fontCount == 0 || fontCount > kMaxFonts) {
        return false;
    }
    // Read whole before the atlas is touched, so a damaged file leaves it empty.
    struct Font {
        float size, ascent, descent;
        ImWchar fallback, ellipsis, dot;
        std::vector<Glyph> glyphs;
    };
    std::vector<Font> fonts(fontCount);
    for (Font& f : fonts) {
        std::uint32_t glyphs = 0;
        if (!r.get(f.size) || !r.get(f.ascent) || !r.get(f.descent) || !r.get(f.fallback) ||
            !r.get(f.ellipsis) || !r.get(f.dot) || !r.get(glyphs) || glyphs > kMaxGlyphs) {
            return false;
        }
        // The count was checked just above, so one font takes at most 131072 glyphs of 40 bytes,
        // about 5 MB.
        f.glyphs.resize(glyphs);
        for (Glyph& g : f.glyphs) {
            // The limit also lets the codepoint fit ImWchar, to which it is narrowed below.
            if (!r.get(g) || g.codepoint > IM_UNICODE_CODEPOINT_MAX) return false;
        }
    }
    const std::size_t pixelCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(pixelCount);
    // Bytes left over count as damage too, just like bytes that are missing.
    if (!r.get(pixels.data(), pixelCount) || !r.atEnd()) return false;

    // No check below can refuse the file any more, so the atlas may now be changed.
    atlas.Clear();
    atlas.Flags = flags;
    atlas.TexWidth = width;
    atlas.TexHeight = height;
    atlas.TexUvScale = uvScale;
    atlas.TexUvWhitePixel = white;
    std::memcpy(atlas.TexUvLines, lines, sizeof(lines));
    // The atlas frees its pixels and fonts through Dear ImGui's allocator, so they must come from
    // IM_ALLOC and IM_NEW; the local vector's memory ends with this call.
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(pixelCount));
    std::memcpy(atlas.TexPixelsAlpha8, pixels.data(), pixelCount);
    for (const Font& f : fonts) {
        auto* font = IM_NEW(ImFont);
        atlas.Fonts.push_back(font);
        font->ContainerAtlas = &atlas;
        font->FontSize = f.size;
        font->Ascent = f.ascent;
        font->Descent = f.descent;
        font->FallbackChar = f.fallback;
        font->EllipsisChar = f.ellipsis;
        font->DotChar = f.dot;
        for (const Glyph& g : f.glyphs) {
            // Without a font configuration, AddGlyph takes the numbers as they stand. They were
            // saved from a finished atlas, so adjusting them again would shift the glyphs.
            font->AddGlyph(nullptr, static_cast<ImWchar>(g.codepoint), g.x0, g.y0, g.x1, g.y1, g.u0,
                           g.v0, g.u1, g.v1, g.advance);
        }
        // The lookup from codepoint to glyph is made from the glyph list, so it must wait until
        // the list is complete.
        font->BuildLookupTable();
    }
    atlas.TexReady = true;
    return true;
}

}  // namespace bl::app
