/*
 * Opens a path without blocking, checks the opened descriptor, then reads to the end of the file
 * within a byte limit. Once the file is open, every outcome passes through the single close at the
 * end.
 */
#include "engine/io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bl {

namespace {

// Uses a larger unit only when it divides evenly: 8388608 gives "8 MiB", but 1536 gives "1536
// bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool InputFile::read(const std::filesystem::path& path, std::string& text, std::string& error,
                     std::size_t limit) {
    text.clear();
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checking the descriptor rather than the path ensures that the file examined is the one read.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > limit) {
        error = "is larger than " + sizeText(limit);
        ok = false;
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // One byte more than the limit tells a file that grew while it was read.
        text.resize(limit + 1);
        std::size_t got = 0;
        // read may return fewer bytes than asked, so it repeats until end of file or a full
        // buffer; a call interrupted by a signal is retried.
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (ok && got > limit) {
            error = "is larger than " + sizeText(limit);
            ok = false;
        }
        // Trims the buffer to the bytes read, or empties it on failure so no partial text is
        // returned.
        text.resize(ok ? got : 0);
    }
    ::close(fd);
    return ok;
}

}  // namespace bl
