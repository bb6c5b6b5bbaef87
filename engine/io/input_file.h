#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bl {

// Reads a whole file the game is handed (a settings file, a remote configuration, a script, a
// recording). Only a regular file is read: a pipe, a device or a folder would block or never
// end. Past `limit` bytes the file is refused rather than read.
class InputFile {
  public:
    static constexpr std::size_t kDefaultLimit = 8u << 20;  // 8 MiB

    // True with `text` set; false with `error` saying why ("is not a regular file", "is larger
    // than 8 MiB", "No such file or directory"), the path not included.
    static bool read(const std::filesystem::path& path, std::string& text, std::string& error,
                     std::size_t limit = kDefaultLimit);
};

}  // namespace bl
