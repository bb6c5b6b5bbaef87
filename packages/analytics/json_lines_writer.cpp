/*
 * Runs every file operation as a job on the worker, so out_ and openFailed_ need no lock; error_
 * is shared with the caller's thread and has its own mutex. The first appended line opens the
 * file.
 */
#include "packages/analytics/json_lines_writer.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace bl::analytics {

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesWriter::~JsonLinesWriter() {
    flush();
    // The close is queued behind the pending lines, and the drain waits for it while the members
    // it uses still exist.
    worker_.post([this] {
        if (out_) std::fclose(out_);
        out_ = nullptr;
    });
    worker_.drain();
}

void JsonLinesWriter::open() {
    // A failed open is final: later lines are dropped without another try.
    if (out_ || openFailed_) return;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // A long-lived installation keeps one older file beside the current one, no more.
    auto size = std::filesystem::file_size(file_, ec);
    // A missing file sets ec, so nothing is moved on a first run. A file of exactly 8388608 bytes
    // stays; one byte more moves it.
    if (!ec && size > kRotateBytes) {
        std::filesystem::path old = file_;
        old += ".old";
        std::filesystem::rename(file_, old, ec);
    }
    out_ = std::fopen(file_.c_str(), "a");
    if (!out_) {
        openFailed_ = true;
        std::lock_guard lock(errorMutex_);
        error_ = "cannot open " + file_.string() + ": " + std::strerror(errno) +
                 "; its events are kept in memory only";
    }
}

void JsonLinesWriter::append(std::string line) {
    worker_.post([this, line = std::move(line)]() mutable {
        open();
        if (!out_) return;
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) {
            std::lock_guard lock(errorMutex_);
            error_ = "cannot write " + file_.string() + ": " + std::strerror(errno);
        }
    });
}

void JsonLinesWriter::flush() {
    worker_.post([this] {
        if (out_) std::fflush(out_);
    });
    worker_.drain();
}

std::string JsonLinesWriter::takeError() {
    std::lock_guard lock(errorMutex_);
    std::string e;
    e.swap(error_);
    return e;
}

}  // namespace bl::analytics
