#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "engine/log/log.h"

namespace bl {

namespace {

// One table of typed values; STRICT keeps a value's type as written (INTEGER, REAL or TEXT).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string utcStamp(const Clock& clock) {
    std::time_t t = std::chrono::system_clock::to_time_t(clock.now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& path,
                                               const Clock& clock) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    if (store->tryOpen(error)) return store;

    bool existed = std::filesystem::exists(path, ec);
    if (existed && store->moveAside(clock)) {
        logError("save store ", path.string(), " could not be read (", error, "); moved to ",
                 store->movedAside_.string(), " and starting with a fresh store");
        if (store->tryOpen(error)) return store;
    }
    logError("save store ", path.string(), " cannot be used (", error,
             "); this run keeps its saved values in memory only");
    store->close();
    store->cache_ = {};
    return store;
}

SqliteStore::~SqliteStore() {
    close();
}

bool SqliteStore::tryOpen(std::string& error) {
    close();
    cache_ = {};
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with synchronous=NORMAL: a committed write survives a crash of the process.
    if (!exec(db_, "PRAGMA journal_mode=WAL", error) ||
        !exec(db_, "PRAGMA synchronous=NORMAL", error) || !exec(db_, kSchema, error)) {
        close();
        return false;
    }

    sqlite3_stmt* check = nullptr;
    bool healthy =
        sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        error = "integrity check failed";
        close();
        return false;
    }

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM store", -1, &all, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        close();
        return false;
    }
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(all, 1);
                if (v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max()) {
                    logWarning("saved value '", key, "' is out of the integer range; ignored");
                    break;
                }
                cache_.write(key, StoreValue(static_cast<std::int32_t>(v)));
                break;
            }
            case SQLITE_FLOAT:
                cache_.write(key, StoreValue(static_cast<float>(sqlite3_column_double(all, 1))));
                break;
            case SQLITE_TEXT:
                cache_.write(key, StoreValue(std::string(
                                      reinterpret_cast<const char*>(sqlite3_column_text(all, 1)))));
                break;
            default:
                logWarning("saved value '", key, "' has an unknown type; ignored");
                break;
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        close();
        return false;
    }

    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO store(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        close();
        return false;
    }
    return true;
}

void SqliteStore::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::moveAside(const Clock& clock) {
    close();
    std::filesystem::path target = path_;
    target += ".corrupt-" + utcStamp(clock);
    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    if (ec) return false;
    // The write-ahead log and its index belong to the damaged file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = path_;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path sideTarget = target;
            sideTarget += suffix;
            std::filesystem::rename(side, sideTarget, ec);
        }
    }
    movedAside_ = target;
    return true;
}

std::optional<StoreValue> SqliteStore::read(std::string_view key) const {
    return cache_.read(key);
}

void SqliteStore::write(std::string_view key, StoreValue value) {
    if (db_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 2, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            logError("saving '", key, "' failed: ", sqlite3_errmsg(db_),
                     "; the value is kept for this run");
        }
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    cache_.write(key, std::move(value));
}

void SqliteStore::erase(std::string_view key) {
    if (db_) {
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(remove_) != SQLITE_DONE) {
            logError("deleting '", key, "' failed: ", sqlite3_errmsg(db_));
        }
        sqlite3_reset(remove_);
        sqlite3_clear_bindings(remove_);
    }
    cache_.erase(key);
}

void SqliteStore::flush() {
    if (!db_) return;
    std::string error;
    if (!exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", error)) {
        logWarning("save store checkpoint failed: ", error);
    }
}

std::vector<std::string> SqliteStore::keys() const {
    return cache_.keys();
}

}  // namespace bl
