/*
 * Covers two guards on the size of what the engine takes in: InputFile::read, which accepts only
 * regular files up to a byte limit, and Log, which shortens long lines and keeps a bounded number
 * of them. The file cases each build their own path on disk, read it with a limit of 16 bytes and
 * compare the result, the error and the text. The log cases write through the free functions and
 * read the lines back from a local Log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/input_file.h"
#include "engine/log/log.h"

namespace bl {
namespace {

namespace fs = std::filesystem;

// Returns a path in a folder named after the process, so test processes running side by side do
// not share files. Whatever an earlier case left there is removed first, and a symbolic link is
// removed without touching its target. The path itself does not exist on return; the caller
// creates it.
fs::path scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("bluelight-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / name;
    fs::remove_all(p);
    return p;
}

// `make` is a plain function pointer, so the lambdas in the table cannot capture. It is called
// inside the test body, which means the files appear when a case runs and not when the table is
// built.
struct InputCase {
    const char* name;
    // Makes the thing to read and returns its path.
    fs::path (*make)();
    const char* error;  // empty: read whole
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class InputFiles : public ::testing::TestWithParam<InputCase> {};

// Nothing a player or a recording can point the game at blocks it or fills its memory.
TEST_P(InputFiles, AreReadOnlyWhenRegularAndSmall) {
    // The text starts out filled so that the failing cases, which expect "", prove that a failed
    // read clears it.
    std::string text = "left over", error;
    bool ok = InputFile::read(GetParam().make(), text, error, 16);
    EXPECT_EQ(ok, std::string(GetParam().error).empty());
    EXPECT_EQ(error, ok ? "" : GetParam().error);
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputFiles,
    ::testing::Values(InputCase{"Regular",
                                [] {
                                    fs::path p = scratch("small.json");
                                    // The temporary stream is destroyed at the end of this
                                    // statement, which flushes and closes the file before its path
                                    // is handed back.
                                    std::ofstream(p) << "{\"a\": 1}";
                                    return p;
                                },
                                "", "{\"a\": 1}"},
                      InputCase{"ExactlyTheLimit",
                                [] {
                                    fs::path p = scratch("sixteen");
                                    std::ofstream(p) << std::string(16, 'x');
                                    return p;
                                },
                                "", "xxxxxxxxxxxxxxxx"},
                      InputCase{"OneByteTooMany",
                                [] {
                                    fs::path p = scratch("seventeen");
                                    std::ofstream(p) << std::string(17, 'x');
                                    return p;
                                },
                                "is larger than 16 bytes", ""},
                      InputCase{"Missing", [] { return scratch("absent.json"); },
                                "No such file or directory", ""},
                      InputCase{"Folder",
                                [] {
                                    fs::path p = scratch("folder");
                                    fs::create_directory(p);
                                    return p;
                                },
                                "is a folder, not a file", ""},
                      InputCase{"NamedPipe",
                                [] {
                                    // No writer opens this pipe, so a plain blocking open for
                                    // reading would hang the test instead of failing it.
                                    fs::path p = scratch("pipe");
                                    ::mkfifo(p.c_str(), 0644);
                                    return p;
                                },
                                "is not a regular file", ""},
                      InputCase{"EndlessDevice", [] { return fs::path("/dev/zero"); },
                                "is not a regular file", ""},
                      InputCase{"LinkToAnEndlessDevice",
                                [] {
                                    fs::path p = scratch("zero-link");
                                    // The link has to be judged by what it leads to: the expected
                                    // error is the one the device itself gives.
                                    fs::create_symlink("/dev/zero", p);
                                    return p;
                                },
                                "is not a regular file", ""}),
    [](const auto& info) { return info.param.name; });

TEST(LogLines, ALongValueIsCutSayingHowMuch) {
    // The free logging functions name no Log, yet their lines are read back from this object, so
    // it has to exist before they are called.
    Log log;
    log.setEcho(false);
    logWarning("value: ", std::string(5000, 'v'));
    const std::string& text = log.lines().back().text;
    // "value: " and 5000 letters make 5007 characters; with 4007 reported as cut, 1000 are kept,
    // and the note comes on top of that limit.
    EXPECT_EQ(text.size(), Log::kLineLimit + std::string("... (4007 more characters)").size());
    EXPECT_EQ(text.substr(Log::kLineLimit), "... (4007 more characters)");
    // A cut never splits a character.
    logWarning(std::string(Log::kLineLimit - 1, 'x'), "\xC3\xA9 and more");
    // The two-byte character would begin on the last byte allowed, so the cut moves back by one
    // and the note starts at kLineLimit - 1.
    EXPECT_EQ(log.lines().back().text.substr(Log::kLineLimit - 1, 4), "... ");
}

TEST(LogLines, OnlyTheNewestAreKept) {
    Log log;
    log.setEcho(false);
    for (std::size_t i = 0; i < Log::kCapacity + 10; ++i)
        logInfo("line ", i);
    EXPECT_EQ(log.lines().size(), Log::kCapacity);
    EXPECT_EQ(log.lines().front().text, "line 10");
}

}  // namespace
}  // namespace bl
