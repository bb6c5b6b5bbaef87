#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/key_value_store.h"
#include "engine/store/memory_store.h"
#include "engine/time/clock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bl {

// The game's store on disk: one SQLite file in WAL mode, each write committed on its own, so a
// crash or a kill loses nothing already written. Values are also held in memory, so reads never
// touch the disk.
class SqliteStore final : public KeyValueStore {
  public:
    // Opens or creates the store at `path`. A file that cannot be opened or read is renamed aside
    // (`<path>.corrupt-<UTC time>`) with one log line and a fresh store starts in its place; if no
    // file can be used at all, the store lives in memory for this run.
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

  private:
    explicit SqliteStore(std::filesystem::path path) : path_(std::move(path)) {}
    bool tryOpen(std::string& error);
    void close();
    bool moveAside(const Clock& clock);

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    MemoryStore cache_;  // every value, so reads never touch the disk
};

}  // namespace bl
