#include "app/window/png_file.h"

#include <cstring>

#include <stb_image_write.h>

#include "app/render/gl.h"
#include "engine/log/log.h"

namespace bl::app {

std::vector<std::uint8_t> PngFile::readFramebuffer(int width, int height) {
    auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; images are stored top-down.
    std::vector<std::uint8_t> swap(row);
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

bool PngFile::write(const std::filesystem::path& file, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        logError("cannot write the screenshot ", file.string());
        return false;
    }
    return true;
}

}  // namespace bl::app
