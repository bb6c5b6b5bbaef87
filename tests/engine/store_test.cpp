#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/log/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/time/clock.h"

namespace bl {
namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("bluelight-store-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

using StoreFactory = std::function<std::unique_ptr<KeyValueStore>(const fs::path&)>;

struct Backend {
    const char* name;
    StoreFactory make;
};

class Stores : public ::testing::TestWithParam<Backend> {
  protected:
    TempDir dir;
    ManualClock clock;
    std::unique_ptr<KeyValueStore> open() { return GetParam().make(dir.path() / "save.db"); }
};

TEST_P(Stores, TypedReadsWithDefaultsForAbsentAndWrongTypes) {
    auto store = open();
    store->setInt("coins", 250);
    store->setFloat("musicVolume", 0.25f);
    store->setString("userName", "Officer");

    EXPECT_EQ(store->getInt("coins"), 250);
    EXPECT_EQ(store->getFloat("musicVolume"), 0.25f);
    EXPECT_EQ(store->getString("userName"), "Officer");
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getInt("absent", 7), 7);
    EXPECT_EQ(store->getString("absent", "ENTER NAME"), "ENTER NAME");
    // Another type reads as the default of the read.
    EXPECT_EQ(store->getFloat("coins"), 0.0f);
    EXPECT_EQ(store->getInt("userName", -1), -1);
    EXPECT_EQ(store->getString("musicVolume"), "");
    // Keys are case-sensitive.
    EXPECT_FALSE(store->hasKey("Coins"));
    EXPECT_TRUE(store->hasKey("coins"));
    store->deleteKey("coins");
    EXPECT_FALSE(store->hasKey("coins"));
    store->deleteKey("coins");
}

TEST_P(Stores, RewritingAKeyWithAnotherTypeReplacesIt) {
    auto store = open();
    store->setInt("k", 1);
    store->setString("k", "text");
    EXPECT_EQ(store->getInt("k", 9), 9);
    EXPECT_EQ(store->getString("k"), "text");
}

INSTANTIATE_TEST_SUITE_P(Backends, Stores,
                         ::testing::Values(Backend{"Memory",
                                                   [](const fs::path&) {
                                                       return std::make_unique<MemoryStore>();
                                                   }},
                                           Backend{"Sqlite",
                                                   [](const fs::path& p) {
                                                       static ManualClock clock;
                                                       return std::unique_ptr<KeyValueStore>(
                                                           SqliteStore::open(p, clock));
                                                   }}),
                         [](const auto& info) { return info.param.name; });

class SqliteFile : public ::testing::Test {
  protected:
    TempDir dir;
    ManualClock clock;
    fs::path file() const { return dir.path() / "save.db"; }
};

TEST_F(SqliteFile, ReopenKeepsEveryValue) {
    {
        auto store = SqliteStore::open(file(), clock);
        ASSERT_TRUE(store->onDisk());
        for (int i = 0; i < 100; ++i)
            store->setInt("Day" + std::to_string(i % 7), i);
        store->setFloat("Timepassed", 86399.5f);
        store->setString("LastClaimed", "2026-12-23T09:00:00Z");
        store->setInt("negative", -2147483647 - 1);
    }
    auto store = SqliteStore::open(file(), clock);
    EXPECT_EQ(store->getInt("Day0"), 98);
    EXPECT_EQ(store->getInt("Day1"), 99);
    EXPECT_EQ(store->getFloat("Timepassed"), 86399.5f);
    EXPECT_EQ(store->getString("LastClaimed"), "2026-12-23T09:00:00Z");
    EXPECT_EQ(store->getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store->keys().size(), 10u);
}

TEST_F(SqliteFile, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream junk(file(), std::ios::binary);
        junk << "this is not a database, it is the wreck of one........................";
    }
    Log log;
    log.setEcho(false);
    auto store = SqliteStore::open(file(), clock);
    ASSERT_TRUE(store->onDisk());
    EXPECT_FALSE(store->hasKey("coins"));
    store->setInt("coins", 5);
    EXPECT_TRUE(fs::exists(store->movedAside()));
    EXPECT_NE(store->movedAside().string().find("save.db.corrupt-"), std::string::npos);
    EXPECT_EQ(log.count("could not be read"), 1u);

    auto again = SqliteStore::open(file(), clock);
    EXPECT_EQ(again->getInt("coins"), 5);
}

TEST_F(SqliteFile, AnUnusableLocationFallsBackToMemory) {
    Log log;
    log.setEcho(false);
    std::ofstream(dir.path() / "plain-file") << "x";
    auto store = SqliteStore::open(dir.path() / "plain-file" / "save.db", clock);
    EXPECT_FALSE(store->onDisk());
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
    EXPECT_TRUE(log.contains("in memory only"));
}

TEST_F(SqliteFile, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::open(file(), clock);
        store->setInt("coins", 1234);
        store->setString("UnlockedPlayer4", "Purchased");
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    auto store = SqliteStore::open(file(), clock);
    EXPECT_EQ(store->getInt("coins"), 1234);
    EXPECT_EQ(store->getString("UnlockedPlayer4"), "Purchased");
}

}  // namespace
}  // namespace bl
