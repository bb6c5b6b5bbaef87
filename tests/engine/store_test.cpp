/*
 * Checks the key-value stores, first with shared tests that run on both the memory and the SQLite
 * backend, then with tests of what the SQLite store does to its file. The file tests prepare
 * save.db in a temporary folder, open a store on it, and judge the result by the values read back,
 * the log text and the names left in the folder. Stores are closed by leaving a block before the
 * file is opened again where a test is about saved data. Situations that need other permissions, a
 * file size limit or a sudden death run in a forked child, so the test process itself is
 * unaffected.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
        // The process id separates test programs running at the same time, and the counter
        // separates folders within one process.
        path_ = fs::temp_directory_path() / ("bluelight-store-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        // Process ids are reused, so a folder left by an earlier run that died could have this
        // same name; it is emptied before use.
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
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters, digits or underscores.
    const char* name;
    StoreFactory make;
};

class Stores : public ::testing::TestWithParam<Backend> {
  protected:
    TempDir dir;
    ManualClock clock;
    // The memory backend ignores the path, so a second call there gives a new, empty store; tests
    // that reopen saved data therefore use SqliteFile instead.
    std::unique_ptr<KeyValueStore> open() { return GetParam().make(dir.path() / "save.db"); }
};

TEST_P(Stores, TypedReadsWithDefaultsForAbsentAndWrongTypes) {
    auto store = open();
    store->setInt("coins", 250);
    store->setFloat("musicVolume", 0.25f);
    store->setString("userName", "Officer");

    // Both 0.25 and 250 are exact in binary, so plain equality is enough, even for the float.
    EXPECT_EQ(store->getInt("coins"), 250);
    EXPECT_EQ(store->getFloat("musicVolume"), 0.25f);
    EXPECT_EQ(store->getString("userName"), "Officer");
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getInt("absent", 7), 7);
    EXPECT_EQ(store->getString("absent", "ENTER NAME"), "ENTER NAME");
    // Another type reads as the default of the read.
    EXPECT_EQ(store->getFloat("coins"), 0.0f);
    // The key exists, but a string is not converted to an integer: the caller's -1 comes back,
    // just as it would for an absent key.
    EXPECT_EQ(store->getInt("userName", -1), -1);
    EXPECT_EQ(store->getString("musicVolume"), "");
    // Keys are case-sensitive.
    EXPECT_FALSE(store->hasKey("Coins"));
    EXPECT_TRUE(store->hasKey("coins"));
    store->deleteKey("coins");
    EXPECT_FALSE(store->hasKey("coins"));
    // Deleting a key that is already gone has to be harmless.
    store->deleteKey("coins");
}

TEST_P(Stores, RewritingAKeyWithAnotherTypeReplacesIt) {
    auto store = open();
    store->setInt("k", 1);
    store->setString("k", "text");
    // The integer 1 must not linger beside the string: reading it as an integer yields the default
    // 9, so a key holds one value of one type.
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
                                                       // The factory receives just a path and cannot reach
                                                       // the fixture's clock; a static one outlives the
                                                       // store that is returned.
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
        // Rewrites seven keys many times. The last i with i % 7 == 0 is 98 and with i % 7 == 1 is
        // 99, which are the values expected for Day0 and Day1 after reopening.
        for (int i = 0; i < 100; ++i)
            store->setInt("Day" + std::to_string(i % 7), i);
        store->setFloat("Timepassed", 86399.5f);
        store->setString("LastClaimed", "2026-12-23T09:00:00Z");
        // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit in
        // an int before the minus sign is applied.
        store->setInt("negative", -2147483647 - 1);
    }
    auto store = SqliteStore::open(file(), clock);
    EXPECT_EQ(store->getInt("Day0"), 98);
    EXPECT_EQ(store->getInt("Day1"), 99);
    EXPECT_EQ(store->getFloat("Timepassed"), 86399.5f);
    EXPECT_EQ(store->getString("LastClaimed"), "2026-12-23T09:00:00Z");
    EXPECT_EQ(store->getInt("negative"), -2147483647 - 1);
    // Seven Day keys plus Timepassed, LastClaimed and negative make 10; rewriting a key adds no
    // second entry.
    EXPECT_EQ(store->keys().size(), 10u);
}

TEST_F(SqliteFile, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream junk(file(), std::ios::binary);
        junk << "this is not a database, it is the wreck of one........................";
    }
    // Created before the store is opened so that messages from opening are captured; echo is off
    // to keep expected complaints out of the test output.
    Log log;
    log.setEcho(false);
    auto store = SqliteStore::open(file(), clock);
    ASSERT_TRUE(store->onDisk());
    EXPECT_FALSE(store->hasKey("coins"));
    store->setInt("coins", 5);
    EXPECT_TRUE(fs::exists(store->movedAside()));
    EXPECT_NE(store->movedAside().string().find("save.db.corrupt-"), std::string::npos);
    EXPECT_EQ(log.count("could not be read"), 1u);

    // The first store is still open here, so this second connection sees 5 because the write has
    // already reached the file.
    auto again = SqliteStore::open(file(), clock);
    EXPECT_EQ(again->getInt("coins"), 5);
}

TEST_F(SqliteFile, AnUnusableLocationFallsBackToMemory) {
    Log log;
    log.setEcho(false);
    // The temporary stream closes at the end of the statement. Using this regular file as a parent
    // folder makes the path below impossible to create, whatever the user's permissions.
    std::ofstream(dir.path() / "plain-file") << "x";
    auto store = SqliteStore::open(dir.path() / "plain-file" / "save.db", clock);
    EXPECT_FALSE(store->onDisk());
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
    EXPECT_TRUE(log.contains("in memory only"));
}

// Runs SQL on a file the way another program would.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    // The message stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Runs `body` in a child process (as an ordinary user when the tests run as root, so file
// permissions hold) and expects it to exit with 0; the child reports failures as its exit code.
void inChild(const std::function<int()>& body, bool ordinaryUser) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because a process that has given up root may no longer
        // change it. Exit code 90 keeps a failed switch apart from the small numbers the bodies
        // return.
        if (ordinaryUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
        ::_exit(body());
    }
    // The child leaves through _exit, so it does not run the fixture's destructors and delete the
    // folder the parent still uses. Its test failures would stay in its own copy of memory, which
    // is why results travel as an exit code.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's first failed check";
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting lets callers compare whole lists and rely
    // on the first name.
    std::sort(names.begin(), names.end());
    return names;
}

struct ForeignStore {
    const char* name;
    const char* sql;  // what another program left in save.db
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes instead of its SQL.
void PrintTo(const ForeignStore& c, std::ostream* os) {
    *os << c.sql;
}

class ForeignStores : public SqliteFile, public ::testing::WithParamInterface<ForeignStore> {};

// A `store` table the game did not make is moved aside whole, like a corrupt file, and the game
// starts fresh: nothing crashes, and every write after it is saved.
TEST_P(ForeignStores, AreMovedAsideWholeAndAFreshStoreStarts) {
    runSql(file(), GetParam().sql);
    Log log;
    log.setEcho(false);
    {
        auto store = SqliteStore::open(file(), clock);
        ASSERT_TRUE(store->onDisk());
        EXPECT_TRUE(store->keys().empty());
        store->setInt("coins", 7);
        EXPECT_EQ(log.count("could not be read (its store table is not the game's); moved to"), 1u);
        EXPECT_EQ(log.count("saving"), 0u);
        // Checked before opening, since sqlite3_open by default creates a missing file and would
        // hide the real failure behind a missing table.
        ASSERT_TRUE(fs::exists(store->movedAside()));
        // The backup still holds what the other program wrote.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store->movedAside().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM store", -1, &count, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // The SQL of each case inserts exactly one row, so 1 means that the backup kept it.
        EXPECT_EQ(sqlite3_column_int(count, 0), 1);
        // The statement has to be finalized before the connection, or sqlite3_close refuses with a
        // busy result.
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    EXPECT_EQ(SqliteStore::open(file(), clock)->getInt("coins"), 7);
}

// The tables differ in what they permit or demand: a null key, a required third column, no STRICT
// typing, or a null value. In the second case, for example, an insert giving just key and value
// would fail because owner is required.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignStores,
    ::testing::Values(
        ForeignStore{"NullKey",
                     "CREATE TABLE store(key, value); INSERT INTO store VALUES(NULL,5);"},
        ForeignStore{"ExtraNotNullColumn",
                     "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, "
                     "owner TEXT NOT NULL) STRICT, WITHOUT ROWID; "
                     "INSERT INTO store VALUES('coins', 5, 'me');"},
        ForeignStore{"NotStrict",
                     "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
                     "WITHOUT ROWID; INSERT INTO store VALUES('coins', x'00ff');"},
        ForeignStore{"ValueMayBeNull",
                     "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, "
                     "WITHOUT ROWID; INSERT INTO store VALUES('coins', NULL);"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SqliteFile, ADatabaseWithoutAStoreTableGainsOneAndKeepsItsOtherTables) {
    runSql(file(), "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('keep me');");
    {
        auto store = SqliteStore::open(file(), clock);
        ASSERT_TRUE(store->onDisk());
        EXPECT_TRUE(store->movedAside().empty());
        store->setInt("coins", 3);
    }
    EXPECT_EQ(SqliteStore::open(file(), clock)->getInt("coins"), 3);
    // The temporary store above is already closed, so a single name shows that neither a backup
    // nor a journal file remains.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"save.db"}));
}

TEST_F(SqliteFile, BackupsNeverReplaceAnEarlierOne) {
    Log log;
    log.setEcho(false);
    std::vector<fs::path> backups;
    // The same second on a clock that does not move: each backup needs a name of its own.
    for (const char* wreck :
         {"first wreck .......", "second wreck ......", "third wreck ......."}) {
        // Truncating replaces the fresh database that the previous round created, so every round
        // starts from a new wreck.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << wreck << std::string(200, '#');
        auto store = SqliteStore::open(file(), clock);
        backups.push_back(store->movedAside());
    }
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_NE(backups[0], backups[1]);
    EXPECT_NE(backups[1], backups[2]);
    // On a name clash the second backup takes the first one's name with "-2" added.
    EXPECT_EQ(backups[1].string(), backups[0].string() + "-2");
    std::ifstream first(backups[0], std::ios::binary);
    std::string text;
    std::getline(first, text);
    // A position of 0 means the text starts with "first wreck", so the later backups did not
    // overwrite the earliest.
    EXPECT_EQ(text.rfind("first wreck", 0), 0u);
}

struct Unwritable {
    const char* name;
    mode_t fileMode;
    mode_t dirMode;
    // A fragment of the expected log message; its "2 saved values" matches the coins and userName
    // entries written by the test.
    const char* says;
};

void PrintTo(const Unwritable& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableStores : public SqliteFile, public ::testing::WithParamInterface<Unwritable> {};

// An intact file this run cannot write is read and left exactly as it is; changes stay in memory.
TEST_P(UnwritableStores, AreReadAndKeptAsTheyAre) {
    {
        auto store = SqliteStore::open(file(), clock);
        store->setInt("coins", 250);
        store->setString("userName", "Officer");
    }
    // Listed after the store has closed, so that the comparison at the end reveals any backup or
    // side file the child's run leaves behind.
    const std::vector<std::string> before = filesIn(dir.path());
    ASSERT_EQ(::chmod(file().c_str(), GetParam().fileMode), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), GetParam().dirMode), 0);
    const std::string says = GetParam().says;
    // Permissions do not restrain root, hence the switch to an ordinary user. The return codes 1
    // to 5 tell which check failed first.
    inChild(
        [&] {
            Log log;
            log.setEcho(false);
            auto store = SqliteStore::open(file(), clock);
            if (store->onDisk()) return 1;
            if (store->getInt("coins") != 250 || store->getString("userName") != "Officer")
                return 2;
            store->setInt("coins", 300);
            if (store->getInt("coins") != 300) return 3;
            if (log.count(says) != 1) return 4;
            if (!store->movedAside().empty()) return 5;
            return 0;
        },
        true);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(file().c_str(), 0644);
    // Permissions are restored by now, since a folder without write permission would keep an
    // ordinary user from deleting its files during cleanup. The child's 300 lived in memory, so
    // the file still says 250.
    EXPECT_EQ(filesIn(dir.path()), before);
    EXPECT_EQ(SqliteStore::open(file(), clock)->getInt("coins"), 250);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableStores,
    ::testing::Values(Unwritable{"ReadOnlyFile", 0444, 0755,
                                 "cannot be written (the file is read-only); its 2 saved values "
                                 "are read and kept as they are"},
                      Unwritable{"ReadOnlyFolder", 0444, 0555,
                                 "cannot be written (the file is read-only); its 2 saved values "
                                 "are read and kept as they are"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SqliteFile, SomethingThatIsNotARegularFileIsLeftAlone) {
    Log log;
    log.setEcho(false);
    fs::create_directory(file());
    auto store = SqliteStore::open(file(), clock);
    EXPECT_FALSE(store->onDisk());
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(log.count("cannot be used (it is not a regular file); it is left as it is"), 1u);
    // Frees the name for the pipe; the first store runs in memory and does not need the directory.
    fs::remove(file());

    // A named pipe would block a reader for ever.
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    store = SqliteStore::open(file(), clock);
    EXPECT_FALSE(store->onDisk());
    EXPECT_TRUE(fs::is_fifo(file()));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"save.db"}));
}

// A full disk (here a file size limit) loses nothing: the file stays as it was, this run's
// changes wait in memory, and once there is room they are all saved.
TEST_F(SqliteFile, AFullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
    {
        auto store = SqliteStore::open(file(), clock);
        store->setInt("coins", 250);
        store->setInt("gems", 4);
    }
    inChild(
        [&] {
            // Exceeding the file size limit normally kills the process with this signal; when it
            // is ignored, the write fails with an error that the store can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit unlimited{};
            ::getrlimit(RLIMIT_FSIZE, &unlimited);
            rlimit full = unlimited;
            // Lowers just the soft limit, which an unprivileged process may raise again up to the
            // hard limit; that is how room returns later.
            full.rlim_cur = 1;
            Log log;
            log.setEcho(false);
            ::setrlimit(RLIMIT_FSIZE, &full);
            auto store = SqliteStore::open(file(), clock);
            if (store->getInt("coins") != 250) return 1;
            store->setInt("coins", 300);
            store->deleteKey("gems");
            if (store->getInt("coins") != 300 || store->hasKey("gems")) return 2;
            if (log.count("the disk is full") == 0) return 3;
            if (!store->movedAside().empty()) return 4;
            // Room again: a later write saves everything.
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            // Many writes give the store repeated chances to try the file again, without assuming
            // that the first one after the limit is lifted does so. The last value, 63, is checked
            // after reopening.
            for (int i = 0; i < 64; ++i)
                store->setInt("jumps", i);
            if (!store->onDisk()) return 5;
            if (log.count("can be written again") != 1) return 6;
            return 0;
        },
        false);
    auto store = SqliteStore::open(file(), clock);
    EXPECT_EQ(store->getInt("coins"), 300);
    // The deletion made while the disk was full has to be saved too, not just the changed value.
    EXPECT_FALSE(store->hasKey("gems"));
    EXPECT_EQ(store->getInt("jumps"), 63);
    EXPECT_EQ(filesIn(dir.path()).front(), "save.db");
}

TEST_F(SqliteFile, AFullDiskAtTheFirstStartLeavesNoBackupAndSavesLater) {
    inChild(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit unlimited{};
            ::getrlimit(RLIMIT_FSIZE, &unlimited);
            rlimit full = unlimited;
            // With a limit of 0 not even the first byte of a new file can be written, so the store
            // begins in memory.
            full.rlim_cur = 0;
            Log log;
            log.setEcho(false);
            ::setrlimit(RLIMIT_FSIZE, &full);
            auto store = SqliteStore::open(file(), clock);
            if (store->onDisk()) return 1;
            store->setInt("coins", 10);
            if (log.count("cannot be written: the disk is full") != 1) return 2;
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            for (int i = 0; i < 64; ++i)
                store->setInt("jumps", i);
            return store->onDisk() ? 0 : 3;
        },
        false);
    EXPECT_EQ(SqliteStore::open(file(), clock)->getInt("coins"), 10);
    // A full disk must not be mistaken for a damaged file, which would have been moved aside under
    // a name containing "corrupt".
    for (const std::string& name : filesIn(dir.path()))
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST_F(SqliteFile, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, because an SQLite connection must not be carried into a child
        // process.
        auto store = SqliteStore::open(file(), clock);
        store->setInt("coins", 1234);
        // The kill that follows runs no destructors, so these values survive only if the setters
        // themselves handed them to the file.
        store->setString("UnlockedPlayer4", "Purchased");
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child died from the signal; a normal exit would mean the abrupt end was
    // not tested.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    auto store = SqliteStore::open(file(), clock);
    EXPECT_EQ(store->getInt("coins"), 1234);
    EXPECT_EQ(store->getString("UnlockedPlayer4"), "Purchased");
}

}  // namespace
}  // namespace bl
