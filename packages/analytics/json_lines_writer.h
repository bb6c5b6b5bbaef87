#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "packages/network/worker.h"

namespace bl::analytics {

// Appends lines to a file on a background thread, so a frame never waits for the disk. The
// file and its folder are created on first use; lines already in it stay. A file that has grown
// past kRotateBytes is moved to "<file>.old" when a run opens it.
class JsonLinesWriter {
  public:
    static constexpr std::uintmax_t kRotateBytes = 8u << 20;

    explicit JsonLinesWriter(std::filesystem::path file);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Queues one line (without its line break).
    void append(std::string line);
    // Blocks until every queued line is on disk (the application pauses or quits).
    void flush();
    // The last failure to open or write the file, once; empty when all went well. Read on the
    // main thread, which logs it.
    std::string takeError();

  private:
    void open();

    std::filesystem::path file_;
    std::FILE* out_ = nullptr;  // touched only by the worker's thread
    bool openFailed_ = false;
    std::mutex errorMutex_;
    std::string error_;
    net::Worker worker_;
};

}  // namespace bl::analytics
