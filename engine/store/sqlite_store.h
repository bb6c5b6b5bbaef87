#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/memory_store.h"
#include "engine/time/clock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bl {

// The game's store on disk: one SQLite file in WAL mode, each write committed on its own, so a
// crash or a kill loses nothing already written. Values are also held in memory, so reads never
// touch the disk.
//
// Opening tells a damaged file from a machine that cannot write it:
// - a file SQLite calls corrupt, or whose `store` table is not ours, is renamed aside
//   (`<path>.corrupt-<UTC time>`, never over an earlier one) and a fresh store starts;
// - a file that is read-only, locked by another process, or in a read-only folder is read and
//   kept as it is; this run's changes stay in memory;
// - a full disk keeps the file as it is too, and writes try the disk again now and then;
// - anything that is not a regular file is left alone and the run keeps its values in memory.
// Each case says so once in the log.
class SqliteStore final : public KeyValueStore {
  public:
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& path, const Clock& clock);
    ~SqliteStore() override;

    std::optional<StoreValue> read(std::string_view key) const override;
    void write(std::string_view key, StoreValue value) override;
    void erase(std::string_view key) override;
    void flush() override;
    std::vector<std::string> keys() const override;

    const std::filesystem::path& path() const { return path_; }
    bool onDisk() const { return db_ != nullptr; }
    // Where a damaged file was moved, when it was.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    // How an attempt to use the file failed.
    enum class Problem {
        None,
        Damaged,      // SQLite calls it corrupt, or it is not a database
        NotOurs,      // a database, but its `store` table is not the game's
        Full,         // the disk is full
        Unavailable,  // read-only, locked, not a regular file, no such folder...
    };

  private:
    explicit SqliteStore(std::filesystem::path path) : path_(std::move(path)) {}
    Problem tryOpen(std::string& error);
    // Reads the values of a file this run cannot write, by SQLite's read-only ways.
    bool readOnly(std::string& error);
    void close();
    bool moveAside(const Clock& clock);
    // After a full disk: opens the file again and writes this run's values into it.
    void retryDisk();

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    MemoryStore cache_;       // every value, so reads never touch the disk
    bool diskFull_ = false;   // the disk was full; writes try it again
    int writesSinceTry_ = 0;  // writes since the disk was last tried
};

}  // namespace bl
