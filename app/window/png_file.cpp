/*
 * Reads the bound framebuffer into memory and writes such pixels out as a PNG. Pixels pass between
 * the two steps as tightly packed RGBA, four bytes each, top row first. Writing first asks whether
 * the existing file may be replaced, then encodes in memory, and only then opens the file, so a
 * refusal or a failed encoding leaves the old file as it was.
 */
#include "app/window/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stb_image_write.h>

#include "app/render/gl.h"
#include "engine/log/log.h"

namespace bl::app {

std::vector<std::uint8_t> PngFile::readFramebuffer(int width, int height) {
    auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    // Rows must be packed without padding to fit the buffer: an alignment of 8 would stretch a
    // 3-pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; images are stored top-down.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards. With height 3, row 0 trades with row 2 and the middle row
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The frame is opaque, whatever blending left in its alpha.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

std::string PngFile::refusal(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file passes, and so does a folder, which then fails when `write` opens it.
    if (!std::filesystem::is_regular_file(file, ec)) return "";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::size_t got = f ? std::fread(head, 1, sizeof head, f) : 0;
    if (f) std::fclose(f);
    // An empty file may be replaced. One that has content but cannot be read also gives 0 bytes,
    // yet its size is not 0, so it is refused.
    if (got == 0 && std::filesystem::file_size(file, ec) == 0) return "";
    if (got == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0) return "";
    return "refusing to overwrite '" + file.string() + "': it is not a PNG";
}

std::string PngFile::write(const std::filesystem::path& file, int width, int height,
                           const std::vector<std::uint8_t>& rgba) {
    if (std::string why = refusal(file); !why.empty()) return why;
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        auto* bytes = static_cast<unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return "cannot encode the screenshot";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::string error;
    if (!f) {
        error = std::strerror(errno);
    } else {
        // A full disk shows only when the data is pushed out: check every step.
        bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
        ok = std::fflush(f) == 0 && ok;
        if (!ok) error = std::strerror(errno);
        // The file is closed even after a failed write, and the earlier error is the one kept.
        if (std::fclose(f) != 0 && error.empty()) error = std::strerror(errno);
    }
    if (!error.empty()) return "cannot write the screenshot '" + file.string() + "': " + error;
    return "";
}

}  // namespace bl::app
