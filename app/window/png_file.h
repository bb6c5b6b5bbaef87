#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bl::app {

// RGBA pixels of a rendered frame and their PNG file.
class PngFile {
  public:
    // The pixels of the bound framebuffer, top row first.
    static std::vector<std::uint8_t> readFramebuffer(int width, int height);
    // False (with a log line) when the file cannot be written.
    static bool write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
};

}  // namespace bl::app
