#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bl::app {

// RGBA pixels of a rendered frame and their PNG file.
class PngFile {
  public:
    // The pixels of the bound framebuffer, top row first.
    static std::vector<std::uint8_t> readFramebuffer(int width, int height);
    // Empty when the PNG was written whole, else why not. An existing file that is not a PNG is
    // never replaced, and no folder is made.
    static std::string write(const std::filesystem::path& file, int width, int height,
                             const std::vector<std::uint8_t>& rgba);
    // Why `file` must not be written (an existing file that is not a PNG), or empty.
    static std::string refusal(const std::filesystem::path& file);
};

}  // namespace bl::app
