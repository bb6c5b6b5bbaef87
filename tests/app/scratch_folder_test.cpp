#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/script_fixture.h"

namespace bl::app {
namespace {

namespace fs = std::filesystem;

// A scripted run keeps its files in a scratch folder named after its process. One whose run
// died (no such process) is removed by the next run; a live run's folder, and anything else
// with a similar name, is left alone.
TEST(ScratchFolders, ThoseOfRunsThatDiedAreRemovedByTheNext) {
    const fs::path temp = fs::temp_directory_path();
    // Far above any process id the kernel hands out.
    const fs::path dead = temp / "bluelight-run-999999999-AbCdEf";
    const fs::path alive = temp / ("bluelight-run-" + std::to_string(::getppid()) + "-AbCdEf");
    const fs::path other = temp / "bluelight-run-notes";
    for (const fs::path& p : {dead, alive})
        fs::create_directories(p / "analytics");
    fs::create_directories(other);
    {
        auto session = test::fixtureSession();
        const fs::path own = session->options().dataDir;
        EXPECT_EQ(own.filename().string().rfind("bluelight-run-" + std::to_string(::getpid()), 0),
                  0u)
            << own;
        EXPECT_FALSE(fs::exists(dead));
        EXPECT_TRUE(fs::exists(alive));
    }
    // A name this code does not make is not its to remove.
    EXPECT_TRUE(fs::exists(other));
    fs::remove_all(alive);
    fs::remove_all(other);
}

}  // namespace
}  // namespace bl::app
