/*
 * Builds per-process paths in the temporary folder and remembers them for removal at exit. Nothing
 * is created here, and asking twice for one name gives the same path.
 */
#include "tests/support/scratch_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <system_error>
#include <vector>

namespace bl::test {

namespace {

// What this process handed out, removed when it ends.
struct Handed {
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;
    ~Handed() {
        // With an error_code, a removal that fails is passed over instead of throwing out of the
        // destructor.
        std::error_code ignored;
        for (const std::filesystem::path& p : paths)
            std::filesystem::remove_all(p, ignored);
    }
};

Handed& handed() {
    static Handed h;
    return h;
}

}  // namespace

std::filesystem::path scratchFile(const std::string& name) {
    std::filesystem::path p = std::filesystem::path(::testing::TempDir()) /
                              ("bl-" + std::to_string(::getpid()) + "-" + name);
    Handed& h = handed();
    // The lock lets several threads of a test ask for paths at once.
    const std::lock_guard lock(h.mutex);
    h.paths.push_back(p);
    return p;
}

}  // namespace bl::test
