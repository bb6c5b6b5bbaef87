/*
 * Loads every usable value from one SQLite table into a memory cache, answers reads from that
 * cache, and sends each change to the file before the cache. open() drives the start: tryOpen()
 * checks and loads the file, moveAside() renames one that is damaged or not ours, and readOnly()
 * reads one that cannot be written. Later, db_ and diskFull_ steer changes: with db_ set they go
 * to disk; with db_ null they stay in memory, and diskFull_ decides whether retryDisk() tries the
 * file again. A failed tryOpen() empties the cache, so retryDisk() moves it out first.
 */
#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/log/log.h"

namespace bl {

namespace {

namespace fs = std::filesystem;
using Problem = SqliteStore::Problem;

// One table of typed values; STRICT keeps a value's type as written (INTEGER, REAL or TEXT).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";

// After a full disk, one write in this many tries the disk again.
constexpr int kRetryEvery = 64;

// SQLite keeps the primary code in the low byte of an extended one, so masking groups the
// variants: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR. Without a systemErrno
// an I/O error counts as Unavailable. The result matters in open(): Damaged gets the file renamed,
// while Full and Unavailable leave it in place.
Problem classify(int rc, int systemErrno = 0) {
    // A write the system refused for room (a full disk, a quota, a file size limit) is a full
    // disk, whatever SQLite calls it.
    if ((rc & 0xff) == SQLITE_IOERR &&
        (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG)) {
        return Problem::Full;
    }
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Problem::Damaged;
        case SQLITE_FULL:
            return Problem::Full;
        default:
            return Problem::Unavailable;
    }
}

Problem exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return Problem::None;
    // The message is SQLite's allocation, so it is copied before being freed; it can be null, and
    // then the code's generic text is used.
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return classify(rc, sqlite3_system_errno(db));
}

// A statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr)) {}
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    int step() { return sqlite3_step(s_); }
    sqlite3_stmt* get() { return s_; }
    // Column text, empty for NULL.
    std::string text(int column) {
        // The text must be fetched before its byte count, because fetching may convert the value
        // and change its length. Using the count also keeps any zero bytes inside the text.
        const unsigned char* t = sqlite3_column_text(s_, column);
        if (!t) return {};
        return std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(s_, column)));
    }

  private:
    // Must stay declared before rc_: members are initialised in this order, and preparing the
    // statement for rc_ writes s_. The other way round, the nullptr would overwrite the prepared
    // statement.
    sqlite3_stmt* s_ = nullptr;
    int rc_;
};

// Call this straight after the failing call, since both the message and the system error are read
// from the connection's latest state.
Problem failedStep(sqlite3* db, int rc, std::string& error) {
    error = sqlite3_errmsg(db);
    return classify(rc, sqlite3_system_errno(db));
}

// The file's health as SQLite's quick check sees it.
Problem checkHealth(sqlite3* db, std::string& error) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared()) return failedStep(db, check.prepareCode(), error);
    int rc = check.step();
    if (rc != SQLITE_ROW) return failedStep(db, rc, error);
    // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
    // is enough to tell.
    if (check.text(0) != "ok") {
        error = "integrity check failed";
        return Problem::Damaged;
    }
    return Problem::None;
}

// Whether the file has a `store` table at all.
Problem hasStoreTable(sqlite3* db, bool& has, std::string& error) {
    Statement q(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'store'");
    if (!q.prepared()) return failedStep(db, q.prepareCode(), error);
    int rc = q.step();
    // A count gives one row even when it is zero, so any other result is an error and `has` is
    // left untouched.
    if (rc != SQLITE_ROW) return failedStep(db, rc, error);
    has = sqlite3_column_int(q.get(), 0) > 0;
    return Problem::None;
}

// The `store` table must be the one kSchema makes: a table of that name from anything else
// could hold NULL keys or refuse our writes.
Problem checkOurTable(sqlite3* db, std::string& error) {
    Statement columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('store')");
    if (!columns.prepared()) return failedStep(db, columns.prepareCode(), error);
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int pk;
    };
    // In table order: name, declared type, NOT NULL flag, and position in the primary key, where 0
    // means not part of it. Keep this in step with kSchema, or the game's own files would be taken
    // for foreign ones and moved aside.
    const Column expected[] = {{"key", "TEXT", 1, 1}, {"value", "ANY", 1, 0}};
    std::size_t n = 0;
    int rc;
    bool same = true;
    while ((rc = columns.step()) == SQLITE_ROW) {
        // Further columns are not compared, as `expected` has only two entries, but they are still
        // counted. A third column makes n 3 and fails the n == 2 test below.
        if (n < 2) {
            const Column& c = expected[n];
            same = same && columns.text(0) == c.name && columns.text(1) == c.type &&
                   sqlite3_column_int(columns.get(), 2) == c.notNull &&
                   sqlite3_column_int(columns.get(), 3) == c.pk;
        }
        ++n;
    }
    if (rc != SQLITE_DONE) return failedStep(db, rc, error);
    Statement kind(db, "SELECT strict, wr FROM pragma_table_list WHERE name = 'store'");
    if (!kind.prepared()) return failedStep(db, kind.prepareCode(), error);
    rc = kind.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failedStep(db, rc, error);
    // The row test comes before the column reads, so they run only when there is a row. Both flags
    // must be 1: `strict` for STRICT and `wr` for WITHOUT ROWID.
    same = same && n == 2 && rc == SQLITE_ROW && sqlite3_column_int(kind.get(), 0) == 1 &&
           sqlite3_column_int(kind.get(), 1) == 1;
    if (!same) {
        error = "its store table is not the game's";
        return Problem::NotOurs;
    }
    return Problem::None;
}

// Every row into `into`; rows the game cannot use are skipped with a warning.
Problem loadValues(sqlite3* db, MemoryStore& into, std::string& error) {
    Statement all(db, "SELECT key, value FROM store");
    if (!all.prepared()) return failedStep(db, all.prepareCode(), error);
    int rc;
    while ((rc = all.step()) == SQLITE_ROW) {
        if (sqlite3_column_type(all.get(), 0) != SQLITE_TEXT) {
            logWarning("a saved value without a text key is ignored");
            continue;
        }
        std::string key = all.text(0);
        switch (sqlite3_column_type(all.get(), 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
                // SQLite integers have 64 bits and StoreValue's have 32. 2147483647 is loaded,
                // while 2147483648 is skipped rather than wrapped to a negative number.
                if (v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max()) {
                    logWarning("saved value '", key, "' is out of the integer range; ignored");
                    break;
                }
                into.write(key, StoreValue(static_cast<std::int32_t>(v)));
                break;
            }
            case SQLITE_FLOAT:
                // SQLite stores reals as doubles. A float written by this class widens exactly, so
                // narrowing it again gives back the same value.
                into.write(key,
                           StoreValue(static_cast<float>(sqlite3_column_double(all.get(), 1))));
                break;
            case SQLITE_TEXT:
                into.write(key, StoreValue(all.text(1)));
                break;
            default:
                logWarning("saved value '", key, "' has an unknown type; ignored");
                break;
        }
    }
    // The loop ends on any code but a row, so a read error partway must be told from the normal
    // end. `into` may then be partly filled; tryOpen() and readOnly() empty it.
    if (rc != SQLITE_DONE) return failedStep(db, rc, error);
    return Problem::None;
}

// Gives a stamp such as 20300102T030405Z: 16 characters with no colons, which fits the buffer and
// suits a file name.
std::string utcStamp(const Clock& clock) {
    std::time_t t = std::chrono::system_clock::to_time_t(clock.now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A file path as an SQLite URI (the characters URIs reserve escaped).
std::string fileUri(const fs::path& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file:";
    // The unsigned type keeps bytes from 0x80 up positive, so the shift indexes `hex` within 0 to
    // 15. '#' is 0x23 and becomes "%23", so "a#1.db" with "mode=ro" gives "file:a%231.db?mode=ro".
    for (unsigned char c : path.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "?" + query;
}

}  // namespace

// Always returns a store, even when the file cannot be used; onDisk() tells whether changes reach
// the disk.
std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& path, const Clock& clock) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::error_code ec;
    // The error is not looked at here: if the folder is still absent, tryOpen() fails and that
    // failure is the one logged.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::string error;
    Problem problem = store->tryOpen(error);
    if (problem == Problem::None) return store;
    const std::string name = path.string();

    if (problem == Problem::Damaged || problem == Problem::NotOurs) {
        if (store->moveAside(clock)) {
            logError("save store ", name, " could not be read (", error, "); moved to ",
                     store->movedAside_.string(), " and starting with a fresh store");
            // `problem` now describes the fresh file. If this attempt fails too, for example
            // because the disk is full, the code below handles that new reason.
            problem = store->tryOpen(error);
            if (problem == Problem::None) return store;
        } else {
            logError("save store ", name, " could not be read (", error,
                     ") and cannot be moved aside; it is left as it is and this run keeps its "
                     "saved values in memory only");
            // diskFull_ stays false, so with db_ null write() and erase() change only the cache
            // and do not try the file again.
            store->close();
            store->cache_ = {};
            return store;
        }
    }

    std::string readError;
    const bool exists = fs::exists(path, ec);
    // readOnly() fills cache_ as it succeeds, so the count below must be taken after this line. It
    // is not tried on a file still classed as damaged.
    const bool read = exists && problem != Problem::Damaged && store->readOnly(readError);
    const std::size_t count = store->cache_.keys().size();
    if (problem == Problem::Full) {
        // With db_ null, this flag is what makes write() and erase() call retryDisk().
        store->diskFull_ = true;
        logError("save store ", name, " cannot be written: the disk is full (", error, "); ",
                 read ? std::to_string(count) + " saved values are read, and " : "",
                 "this run's changes are kept in memory and saved when there is room");
    } else if (read) {
        logError("save store ", name, " cannot be written (", error, "); its ", count,
                 " saved values are read and kept as they are, and this run's changes are kept "
                 "in memory only");
    } else {
        logError("save store ", name, " cannot be used (", error,
                 "); it is left as it is and this run keeps its saved values in memory only");
    }
    return store;
}

SqliteStore::~SqliteStore() {
    close();
}

// All or nothing: on success db_, both prepared statements and cache_ are ready; on failure the
// connection is closed and cache_ is empty. The cache is cleared at the start as well, so a caller
// that still needs its values must move them out beforehand.
Problem SqliteStore::tryOpen(std::string& error) {
    close();
    cache_ = {};
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    // A path with nothing at it passes, since SQLite creates the file. A folder or a device stops
    // here as Unavailable, which keeps open() from moving it aside.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "it is not a regular file";
        return Problem::Unavailable;
    }
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Problem problem = Problem::None;
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // No system error is passed, so only SQLite's own code decides the class here.
        problem = classify(rc);
    } else if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        problem = Problem::Unavailable;
    } else {
        // Waits up to 2000 ms for another process's lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        bool has = false;
        // WAL with synchronous=NORMAL: a committed write survives a crash of the process.
        if ((problem = exec(db_, "PRAGMA journal_mode=WAL", error)) == Problem::None &&
            (problem = exec(db_, "PRAGMA synchronous=NORMAL", error)) == Problem::None &&
            (problem = checkHealth(db_, error)) == Problem::None &&
            (problem = hasStoreTable(db_, has, error)) == Problem::None) {
            problem = has ? checkOurTable(db_, error) : exec(db_, kSchema, error);
        }
        if (problem == Problem::None) problem = loadValues(db_, cache_, error);
        // Prepared last because both statements need the table to exist. If only the second fails,
        // close() below finalizes the first.
        if (problem == Problem::None &&
            (sqlite3_prepare_v2(db_,
                                "INSERT INTO store(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, &upsert_, nullptr) != SQLITE_OK ||
             sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &remove_, nullptr) !=
                 SQLITE_OK)) {
            problem = failedStep(db_, sqlite3_errcode(db_), error);
        }
    }
    if (problem != Problem::None) {
        close();
        cache_ = {};
    }
    return problem;
}

// Fills cache_ through a local connection and leaves db_ null, so later changes cannot reach the
// file. Returns true only if a whole pass succeeded.
bool SqliteStore::readOnly(std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) {
        error = "it is not a regular file";
        return false;
    }
    // Plain read-only first; a file whose folder is read-only too (so SQLite cannot make the
    // write-ahead log's index) only as an unchanging file.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        close();
        cache_ = {};
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(fileUri(path_, query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Problem problem = Problem::None;
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            problem = classify(rc);
        } else {
            sqlite3_busy_timeout(db, 2000);
            bool has = false;
            // If there is no store table the chain stops with `problem` still None, which counts
            // as success with no values.
            if ((problem = checkHealth(db, error)) == Problem::None &&
                (problem = hasStoreTable(db, has, error)) == Problem::None && has &&
                (problem = checkOurTable(db, error)) == Problem::None) {
                problem = loadValues(db, cache_, error);
            }
        }
        // A failed open can still leave a handle to release; closing a null one does nothing.
        sqlite3_close_v2(db);
        if (problem == Problem::None) return true;
    }
    cache_ = {};
    return false;
}

// Can be called repeatedly: SQLite accepts null statements and the pointers are reset. The
// statements go first, because sqlite3_close_v2 keeps a connection alive while it has unfinalized
// ones. cache_ is not touched.
void SqliteStore::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::moveAside(const Clock& clock) {
    // The connection must be gone before the file is renamed under it.
    close();
    const std::string base = path_.string() + ".corrupt-" + utcStamp(clock);
    // A hard link never replaces an earlier backup; where links are not supported, a rename
    // to a name that is checked to be free.
    std::string target;
    bool moved = false;
    // Tries the base name, then base-2, base-3 and so on up to base-999, stopping at the first
    // free one. link() fails with EEXIST when the name is taken, so testing and claiming the name
    // are one step.
    for (int n = 1; n < 1000 && !moved; ++n) {
        target = n == 1 ? base : base + "-" + std::to_string(n);
        if (::link(path_.c_str(), target.c_str()) == 0) {
            moved = ::unlink(path_.c_str()) == 0;
            // The original name could not be removed, so the new link is taken back and the file
            // stays only where it was.
            if (!moved) ::unlink(target.c_str());
            if (!moved) return false;
        } else if (errno == EEXIST) {
            continue;
        } else {
            std::error_code ec;
            // rename() would replace an existing target, so a taken name has to be skipped first.
            if (fs::exists(target, ec)) continue;
            fs::rename(path_, target, ec);
            if (ec) return false;
            moved = true;
        }
    }
    if (!moved) return false;
    // The write-ahead log and its index belong to the damaged file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = path_;
        side += suffix;
        std::error_code ec;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    movedAside_ = target;
    return true;
}

// Counts changes made while the disk is full, deletes included: the first 63 return here and the
// 64th tries the file. That change is already in cache_, so a successful try saves it too.
void SqliteStore::retryDisk() {
    if (++writesSinceTry_ < kRetryEvery) return;
    writesSinceTry_ = 0;
    // tryOpen() replaces cache_ with the file's contents, so this run's values wait here and are
    // put back if it fails.
    MemoryStore mine = std::move(cache_);
    std::string error;
    if (tryOpen(error) != Problem::None) {
        cache_ = std::move(mine);
        return;
    }
    // This run's values are the truth: the file becomes exactly them.
    bool ok = exec(db_, "BEGIN", error) == Problem::None;
    // cache_ holds the file's values at this point. With {a, b} in the file and {b, c} in `mine`,
    // a is deleted here, then b and c are written below, leaving {b, c}.
    for (const std::string& key : cache_.keys()) {
        if (!ok) break;
        if (!mine.read(key)) {
            sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            ok = sqlite3_step(remove_) == SQLITE_DONE;
            // A stepped statement must be reset before the next key can be bound to it.
            sqlite3_reset(remove_);
        }
    }
    // From here cache_ is this run's values again, whether or not the rest succeeds.
    cache_ = std::move(mine);
    for (const std::string& key : cache_.keys()) {
        if (!ok) break;
        StoreValue value = *cache_.read(key);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 2, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    // COMMIT can itself run out of room, so success is declared only after it. db_ stays open, and
    // later changes go straight to the file again.
    if (ok && exec(db_, "COMMIT", error) == Problem::None) {
        diskFull_ = false;
        logInfo("save store ", path_.string(), " can be written again; ", cache_.keys().size(),
                " values saved");
        return;
    }
    // Back to memory only: diskFull_ is still true, so another 64 changes lead to the next try.
    exec(db_, "ROLLBACK", error);
    MemoryStore keep = std::move(cache_);
    close();
    cache_ = std::move(keep);
}

std::optional<StoreValue> SqliteStore::read(std::string_view key) const {
    return cache_.read(key);
}

void SqliteStore::write(std::string_view key, StoreValue value) {
    if (db_) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on how long
        // the caller's view lives.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 2, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        // No transaction is open here, so this step commits by itself.
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) {
            // The error state belongs to the connection, so it is read before close() below.
            const bool full = classify(rc, sqlite3_system_errno(db_)) == Problem::Full;
            logError("saving '", key, "' failed: ", sqlite3_errmsg(db_),
                     full ? "; the disk is full, so this run's changes are kept in memory and "
                            "saved when there is room"
                          : "; the value is kept for this run");
            // Closing leaves db_ null, which with diskFull_ sends later changes to retryDisk().
            // The early return keeps this write out of its count.
            if (full) {
                cache_.write(key, std::move(value));
                MemoryStore keep = std::move(cache_);
                close();
                cache_ = std::move(keep);
                diskFull_ = true;
                return;
            }
        }
    }
    // Also reached after a failure other than a full disk: the connection stays open and the next
    // write tries it as usual.
    cache_.write(key, std::move(value));
    // Must follow the cache update, because retryDisk() writes out what cache_ holds.
    if (!db_ && diskFull_) retryDisk();
}

void SqliteStore::erase(std::string_view key) {
    if (db_) {
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(remove_);
        sqlite3_reset(remove_);
        sqlite3_clear_bindings(remove_);
        // Deleting an absent key also ends in SQLITE_DONE, so it is not an error.
        if (rc != SQLITE_DONE) {
            logError("deleting '", key, "' failed: ", sqlite3_errmsg(db_));
            // As in write(): the key leaves the cache first, then the store goes over to memory
            // until the disk has room.
            if (classify(rc, sqlite3_system_errno(db_)) == Problem::Full) {
                cache_.erase(key);
                MemoryStore keep = std::move(cache_);
                close();
                cache_ = std::move(keep);
                diskFull_ = true;
                return;
            }
        }
    }
    cache_.erase(key);
    if (!db_ && diskFull_) retryDisk();
}

void SqliteStore::flush() {
    // With no connection there is no log to copy.
    if (!db_) return;
    std::string error;
    // A passive checkpoint copies what it can from the write-ahead log into the main file without
    // waiting for other users. Committed changes are already in the log, so a failure is only a
    // warning.
    if (exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", error) != Problem::None) {
        logWarning("save store checkpoint failed: ", error);
    }
}

std::vector<std::string> SqliteStore::keys() const {
    // Works without a connection too, since the cache holds this run's values in every mode.
    return cache_.keys();
}

}  // namespace bl
