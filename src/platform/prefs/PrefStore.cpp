#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>

#include <fmt/core.h>

#include "platform/core/Log.h"
#include "platform/prefs/Settings.h"

namespace mw {
namespace {

constexpr const char* kMemory = ":memory:";

// Type tags stored beside each value; the column's own affinity is not trusted for this.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, or
// 0x30B, and masks to 0x0B, which is SQLITE_CORRUPT.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Appends text without a path separator, so "a.db" and "-wal" give "a.db-wal", the name SQLite
// itself uses for the log.
std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path r = p;
    r += suffix;
    return r;
}

// Not owned. The store's destructor resets it, so Prefs does not keep a dangling pointer.
PrefStore* gStore = nullptr;

// What a failed write means to a player. SQLite calls many system errors an I/O error: the
// system's own code says which (a full disk shows up that way when the shared memory file grows).
std::string plainReason(int rc, int sysErrno, const std::filesystem::path& file) {
    if (sysErrno == ENOSPC || sysErrno == EDQUOT) return "the disk is full";
    // SQLite does not always keep the system's code of a failed open: ask the disk itself.
    struct statvfs fs {};
    if (sysErrno == EROFS || (statvfs(file.parent_path().c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)))
        return "the disk is read-only";
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the save file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the save file";
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return "the save file cannot be opened for writing";
        case SQLITE_IOERR:
            return "the disk did not take the write";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return "the save file is damaged";
        default:
            return "the save file cannot be written";
    }
}

using Values = std::unordered_map<std::string, std::variant<int32_t, float, std::string>>;

// One line for the log: SQLite's integrity report spans many.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ';';
    if (text.size() > 300) text = text.substr(0, 300) + "...";
    return text;
}

// Returns the number of rows skipped for an unknown type tag. The caller must check rc:
// SQLITE_DONE means every row was read, anything else that reading broke off with the earlier rows
// already in the map. The statement stays the caller's to finalize.
size_t loadRows(sqlite3_stmt* st, Values& into, int& rc) {
    size_t skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The length is asked for after the text, since fetching the text may convert the column
        // and change its size. Using it instead of the terminator keeps zero bytes inside a key.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kTypeInt:
                into[key] = static_cast<int32_t>(sqlite3_column_int64(st, 2));
                break;
            case kTypeFloat:
                // SQLite keeps a NaN as NULL.
                into[key] = sqlite3_column_type(st, 2) == SQLITE_NULL
                                ? NAN
                                : static_cast<float>(sqlite3_column_double(st, 2));
                break;
            case kTypeString: {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                into[key] = std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default:
                ++skipped;
        }
    }
    return skipped;
}

// False covers both a missing table and a schema that cannot be queried.
bool hasPrefsTable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'", -1, &st,
                           nullptr) != SQLITE_OK)
        return false;
    bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

// On false the map may already hold the rows read before the failure.
bool selectAll(sqlite3* db, Values& into) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc = SQLITE_OK;
    loadRows(st, into, rc);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

enum class MainView { Unreadable, NoTable, HasTable };

// The main file alone, without the write-ahead log beside it: read from a copy in memory,
// so nothing is written and no log is applied.
MainView readMainFile(const std::filesystem::path& file, Values& into) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return MainView::Unreadable;  // a FIFO would block
    std::ifstream in(file, std::ios::binary);
    auto size = std::filesystem::file_size(file, ec);
    if (!in || ec || size < 100 || size > (uintmax_t{256} << 20)) return MainView::Unreadable;
    auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(size));
    if (!buf) return MainView::Unreadable;
    if (!in.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(size)) ||
        std::memcmp(buf, "SQLite format 3", 16) != 0) {
        sqlite3_free(buf);
        return MainView::Unreadable;
    }
    buf[18] = buf[19] = 1;  // read it as a plain file: the log is not applied
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
        sqlite3_deserialize(db, "main", buf, static_cast<sqlite3_int64>(size),
                            static_cast<sqlite3_int64>(size),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close(db);
        return MainView::Unreadable;
    }
    MainView v = MainView::NoTable;
    if (hasPrefsTable(db)) v = selectAll(db, into) ? MainView::HasTable : MainView::Unreadable;
    sqlite3_close(db);
    return v;
}

// What a store that cannot be written still holds: through a read-only connection (which
// sees the log too), else from the main file alone.
bool readStored(const std::filesystem::path& file, Values& into) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A scratch map, so that a read which breaks off halfway leaves no rows in the result
        // before the main file is tried.
        Values v;
        bool ok = hasPrefsTable(db) && selectAll(db, v);
        sqlite3_close(db);
        if (ok) {
            into = std::move(v);
            return true;
        }
    } else {
        // SQLite usually returns a connection even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
    }
    return readMainFile(file, into) == MainView::HasTable;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string reason;
    if (file_ == kMemory) {
        memory_ = true;
        if (open(kMemory, reason) != OpenResult::Ok) {
            close();
            logError(fmt::format("prefs: cannot open an in-memory store ({})", reason));
        }
        return;
    }
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (openDisk(reason) == OpenResult::Ok) {
        persistent_ = true;
    } else {
        close();
        // Never start empty when the saves can be read: read them, write later.
        values_.clear();
        bool read = std::filesystem::is_regular_file(file_, ec) && readStored(file_, values_);
        setProblem(plainReason(failCode_, failErrno_, file_));
        logError(
            fmt::format("prefs: cannot open {} for writing ({}); {}, writes wait in memory and are retried",
                        file_.string(), oneLine(reason),
                        read ? fmt::format("read {} saved keys", values_.size()) : "nothing saved to read"));
    }
    writer_ = std::jthread([this](std::stop_token stop) { writerLoop(stop); });
}

PrefStore::~PrefStore() {
    if (gStore == this) gStore = nullptr;
    if (writer_.joinable()) {
        writer_.request_stop();
        writer_.join();
    }
    if (!memory_) {
        // A last try for what still waits; what cannot be saved is said, not dropped quietly.
        Waiting w = waiting_;
        if (!w.empty()) {
            std::string why;
            if (!db_) {
                std::string reason;
                if (openDisk(reason, false) != OpenResult::Ok) close();
            }
            if (db_) sqlite3_busy_timeout(db_, 1000);
            if (!db_ || !commit(w, why))
                logError(fmt::format("prefs: {} changes could not be saved to {}", w.size(), file_.string()));
        }
        if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    close();
}

PrefStore::OpenResult PrefStore::openDisk(std::string& reason, bool load) {
    const auto wal = withSuffix(file_, "-wal");
    std::error_code ec;
    if (!refuseOddFiles()) {
        reason = "not a regular file";
        failCode_ = SQLITE_CANTOPEN;
        failErrno_ = 0;
        return OpenResult::Failed;
    }
    createFresh();
    // A log left beside the file by some other database would lay its pages over ours.
    Values mainOnly;
    bool mainHasTable =
        std::filesystem::exists(wal, ec) && readMainFile(file_, mainOnly) == MainView::HasTable;
    OpenResult r = open(file_.string(), reason, load);
    if (mainHasTable && (r == OpenResult::Damaged || (r == OpenResult::Ok && !hadTable_))) {
        close();
        if (load) values_.clear();
        auto aside = withSuffix(file_, "-wal.foreign-" + timeStamp());
        std::filesystem::rename(wal, aside, ec);
        if (ec) std::filesystem::remove(wal, ec);
        std::filesystem::remove(withSuffix(file_, "-shm"), ec);
        logError(fmt::format("prefs: the log beside {} belongs to another database; moved aside to {}",
                             file_.string(), aside.filename().string()));
        r = open(file_.string(), reason, load);
    }
    if (r == OpenResult::Damaged) {
        close();
        if (load) values_.clear();
        // moveAside logs the one error line either way.
        if (!moveAside(reason)) return OpenResult::Failed;
        createFresh();
        r = open(file_.string(), reason, load);
        if (r != OpenResult::Ok) reason = "a fresh store: " + reason;
    }
    // The log is ours now: the last close may fold it in and remove it, as usual.
    if (r == OpenResult::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return r;
}

// A store that does not exist yet is built under another name and renamed into place, so the
// file is never seen empty: an empty or cut-short file is then always damage.
bool PrefStore::createFresh() {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return false;
    const auto fresh = withSuffix(file_, ".new");
    std::filesystem::remove(fresh, ec);  // left by a start that was killed half-way
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS prefs ("
                           "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;  // folds the log in: the file is whole on its own
    if (ok) std::filesystem::rename(fresh, file_, ec);
    if (!ok || ec) {
        std::filesystem::remove(fresh, ec);
        for (const char* side : {"-wal", "-shm", "-journal"})
            std::filesystem::remove(withSuffix(fresh, side), ec);
        return false;
    }
    return true;
}

// A FIFO, socket or device where a store file should be would block or mislead SQLite:
// the store itself is moved aside like damage, its side files are set aside too. A folder is
// left alone (opening it just fails). False when the store file is still in the way.
bool PrefStore::refuseOddFiles() {
    std::error_code ec;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        const auto p = withSuffix(file_, side);
        auto st = std::filesystem::status(p, ec);
        if (!std::filesystem::exists(st) || std::filesystem::is_regular_file(st) ||
            std::filesystem::is_directory(st))
            continue;
        const std::string what = std::filesystem::is_fifo(st)     ? "a FIFO"
                                 : std::filesystem::is_socket(st) ? "a socket"
                                                                  : "a device or other special file";
        if (*side == 0) {
            if (!moveAside("not a regular file but " + what)) return false;
            continue;
        }
        std::filesystem::path aside = withSuffix(p, ".odd-" + timeStamp());
        std::filesystem::rename(p, aside, ec);
        if (ec) std::filesystem::remove(p, ec);
        logError(fmt::format("prefs: {} is {}, not a file; moved aside", p.filename().string(), what));
    }
    // Shorter than a database header: nothing of a store is in it, but it may be someone's.
    auto size = std::filesystem::file_size(file_, ec);
    if (!ec && size < 100 && std::filesystem::is_regular_file(file_, ec)) {
        auto wal = std::filesystem::file_size(withSuffix(file_, "-wal"), ec);
        if (ec || wal == 0) {
            std::filesystem::remove(withSuffix(file_, "-wal"), ec);
            return moveAside(fmt::format("{} bytes, too short to be a save file", size));
        }
    }
    return true;
}

PrefStore::OpenResult PrefStore::open(const std::string& target, std::string& reason, bool load) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        failCode_ = code;
        failErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
        reason = oneLine(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Closing must not fold a log into the file before we know the log is ours.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, 200);

    // WAL: a commit is one append, and a killed process cannot lose a committed write.
    // NORMAL sync keeps the file consistent on power loss; save() forces a checkpoint.
    if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            reason = oneLine(fmt::format("integrity check: {}", verdict ? verdict : "no answer"));
            sqlite3_finalize(st);
            return OpenResult::Damaged;
        }
    } else if (rc != SQLITE_DONE) {
        sqlite3_finalize(st);
        return fail(rc);
    }
    sqlite3_finalize(st);

    hadTable_ = hasPrefsTable(db_);
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        // A table of ours with other columns: some other program's file.
        if ((rc & 0xff) == SQLITE_ERROR) {
            reason = oneLine(fmt::format("unexpected layout: {}", sqlite3_errmsg(db_)));
            return OpenResult::Damaged;
        }
        return fail(rc);
    }
    Values loaded;
    size_t skipped = loadRows(st, loaded, rc);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
    if (load) {
        values_ = std::move(loaded);
        if (skipped)
            logWarning(fmt::format("prefs: skipped {} entries of unknown type in {}", skipped, target));
    }

    if ((rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                                 -1, &put_, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &clear_, nullptr)) != SQLITE_OK)
        return fail(rc);
    // The sum is taken in the file: whatever another writer stored is added to.
    if ((rc = sqlite3_prepare_v2(db_,
                                 "INSERT INTO prefs (key, type, value) VALUES (?1, 0, max(?3, min(?4, ?2))) "
                                 "ON CONFLICT(key) DO UPDATE SET type = 0, value = max(?3, min(?4, "
                                 "(CASE WHEN type = 0 THEN value ELSE 0 END) + ?2)) RETURNING value",
                                 -1, &add_, nullptr)) != SQLITE_OK)
        return fail(rc);
    return OpenResult::Ok;
}

// The connection must already be closed. Returns false only if the database file itself cannot be
// renamed; trouble with the files beside it does not stop a fresh start.
bool PrefStore::moveAside(const std::string& reason) {
    const std::filesystem::path base = withSuffix(file_, ".damaged-" + timeStamp());
    std::filesystem::path aside = base;
    std::error_code ec;
    // A second damaged file within the same second gets "-1" after the time, the next "-2", and so
    // on up to "-999".
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = withSuffix(base, fmt::format("-{}", n));
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        logError(
            fmt::format("prefs: {} is damaged ({}) and cannot be moved aside ({}); keeping preferences in "
                        "memory only",
                        file_.string(), oneLine(reason), ec.message()));
        return false;
    }
    // A log or journal left beside the damaged file belongs to it, not to the fresh one.
    for (const char* side : {"-wal", "-journal"}) {
        std::filesystem::path p = withSuffix(file_, side);
        if (std::filesystem::exists(p, ec) && std::filesystem::file_size(p, ec) == 0) {
            std::filesystem::remove(p, ec);  // only the empty log our own look at it left
        } else if (std::filesystem::exists(p, ec)) {
            // The log takes the moved file's new name plus its usual suffix, so SQLite still pairs
            // the two if the damaged file is opened later.
            std::filesystem::rename(p, withSuffix(aside, side), ec);
            if (ec) std::filesystem::remove(p, ec);
        }
    }
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);
    logError(fmt::format("prefs: {} is damaged ({}); moved aside to {}, starting with an empty store",
                         file_.string(), oneLine(reason), aside.filename().string()));
    return true;
}

void PrefStore::close() {
    sqlite3_finalize(put_);
    sqlite3_finalize(clear_);
    sqlite3_finalize(add_);
    put_ = clear_ = add_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Everything waiting, in one transaction: all of it reaches the file or none of it.
bool PrefStore::commit(const Waiting& w, std::string& why, std::map<std::string, int32_t>* sums) {
    if (!put_ || !clear_ || !add_) {
        why = "not open";
        failCode_ = SQLITE_CANTOPEN;
        failErrno_ = 0;
        return false;
    }
    const bool many = w.size() > 1;
    auto step = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
        why = sqlite3_errmsg(db_);
        failCode_ = sqlite3_extended_errcode(db_);
        failErrno_ = sqlite3_system_errno(db_);
        return false;
    };
    if (many && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        failCode_ = sqlite3_extended_errcode(db_);
        failErrno_ = sqlite3_system_errno(db_);
        return false;
    }
    bool ok = !w.clearFirst || step(clear_);
    for (auto it = w.puts.begin(); ok && it != w.puts.end(); ++it) {
        const auto& [key, v] = *it;
        sqlite3_bind_text64(put_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (auto* i = std::get_if<int32_t>(&v)) {
            sqlite3_bind_int(put_, 2, kTypeInt);
            sqlite3_bind_int(put_, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(put_, 2, kTypeFloat);
            sqlite3_bind_double(put_, 3, *f);
        } else {
            const auto& str = std::get<std::string>(v);
            sqlite3_bind_int(put_, 2, kTypeString);
            sqlite3_bind_text64(put_, 3, str.data(), str.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        ok = step(put_);
    }
    for (auto it = w.adds.begin(); ok && it != w.adds.end(); ++it) {
        const auto& [key, list] = *it;
        for (size_t i = 0; ok && i < list.size(); ++i) {
            sqlite3_bind_text64(add_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            sqlite3_bind_int(add_, 2, list[i].delta);
            sqlite3_bind_int(add_, 3, list[i].lo);
            sqlite3_bind_int(add_, 4, list[i].hi);
            int rc = sqlite3_step(add_);
            if (rc == SQLITE_ROW) {
                if (sums) (*sums)[key] = static_cast<int32_t>(sqlite3_column_int64(add_, 0));
                rc = sqlite3_step(add_);
            }
            sqlite3_reset(add_);
            sqlite3_clear_bindings(add_);
            if (rc != SQLITE_DONE) {
                why = sqlite3_errmsg(db_);
                failCode_ = sqlite3_extended_errcode(db_);
                failErrno_ = sqlite3_system_errno(db_);
                ok = false;
            }
        }
    }
    if (many) {
        if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            failCode_ = sqlite3_extended_errcode(db_);
            failErrno_ = sqlite3_system_errno(db_);
            ok = false;
        }
        if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

// On the main thread: commit at once if the file takes it without waiting, else false.
bool PrefStore::writeNow(const Waiting& w) {
    std::unique_lock lock(dbMutex_, std::try_to_lock);
    if (!lock || !db_) return false;
    if (!memory_) sqlite3_busy_timeout(db_, 0);
    std::string why;
    std::map<std::string, int32_t> sums;
    bool ok = commit(w, why, &sums);
    if (ok) {
        // What the file holds after a sum: another writer's coins included.
        for (auto& [k, v] : sums)
            values_[k] = v;
        writeFailing_ = false;
        setProblem("");
        return true;
    }
    // One line per run of failures, so a full disk does not flood the log.
    if (!writeFailing_)
        logError(fmt::format("prefs: cannot {} in {}: {}; retrying in the background",
                             w.clearFirst      ? std::string("delete all keys")
                             : !w.puts.empty() ? fmt::format("write \"{}\"", w.puts.begin()->first)
                                               : fmt::format("add to \"{}\"", w.adds.begin()->first),
                             file_.string(), oneLine(why)));
    writeFailing_ = true;
    setProblem(plainReason(failCode_, failErrno_, file_));
    return false;
}

void PrefStore::queue(const std::function<void(Waiting&)>& change) {
    {
        std::lock_guard lock(waitMutex_);
        change(waiting_);
    }
    wake_.notify_all();
}

void PrefStore::writerLoop(std::stop_token stop) {
    int backoffMs = 50;
    while (!stop.stop_requested()) {
        Waiting snap;
        {
            std::unique_lock lock(waitMutex_);
            if (!wake_.wait(lock, stop, [&] { return !waiting_.empty(); })) break;
            snap = waiting_;
        }
        bool ok = false;
        size_t count = snap.size();
        {
            std::lock_guard lock(dbMutex_);
            if (!db_) {
                std::string reason;
                if (openDisk(reason, false) == OpenResult::Ok)
                    persistent_ = true;
                else
                    close();
            }
            if (db_) {
                sqlite3_busy_timeout(db_, 200);
                std::string why;
                ok = commit(snap, why);
                if (ok && writeFailing_) {
                    writeFailing_ = false;
                    logInfo(fmt::format("prefs: {} waiting changes saved to {}", count, file_.string()));
                }
            }
            setProblem(ok ? "" : plainReason(failCode_, failErrno_, file_));
            // A file that could not be opened for writing (made immutable, say) leaves a
            // read-only connection, which stays read-only after the file is writable again:
            // open it afresh for the next try.
            if (!ok && db_ && sqlite3_db_readonly(db_, "main") == 1) close();
        }
        if (ok) {
            backoffMs = 50;
            std::lock_guard lock(waitMutex_);
            // What changed again meanwhile stays for the next round.
            if (waiting_.clearFirst && snap.clearFirst && waiting_.clears == snap.clears)
                waiting_.clearFirst = false;
            for (auto& [k, v] : snap.puts)
                if (auto it = waiting_.puts.find(k); it != waiting_.puts.end() && it->second == v)
                    waiting_.puts.erase(it);
            for (auto& [k, list] : snap.adds)
                if (auto it = waiting_.adds.find(k); it != waiting_.adds.end()) {
                    const uint64_t done = list.back().id;
                    std::erase_if(it->second, [&](const Add& a) { return a.id <= done; });
                    if (it->second.empty()) waiting_.adds.erase(it);
                }
            continue;
        }
        std::unique_lock lock(waitMutex_);
        wake_.wait_for(lock, stop, std::chrono::milliseconds(backoffMs), [] { return false; });
        backoffMs = std::min(backoffMs * 2, 2000);
    }
}

void PrefStore::write(const std::string& key, const Value& v) {
    values_[key] = v;
    Waiting w;
    w.puts[key] = v;
    if (memory_) {
        writeNow(w);
        return;
    }
    {
        // Behind writes that already wait: order is kept by waiting too.
        std::lock_guard lock(waitMutex_);
        if (!waiting_.empty()) {
            waiting_.adds.erase(key);
            waiting_.puts[key] = v;
            wake_.notify_all();
            return;
        }
    }
    if (writeNow(w)) return;
    queue([&](Waiting& q) {
        q.adds.erase(key);
        q.puts[key] = v;
    });
}

int32_t PrefStore::addInt(const std::string& key, int32_t delta, int32_t lo, int32_t hi) {
    if (lo > hi) std::swap(lo, hi);
    const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(int64_t{getInt(key, 0)} + delta, lo, hi));
    values_[key] = v;
    const Add add{nextAdd_++, delta, lo, hi};
    // Behind a waiting value of the same key, the sum is already in `v`.
    auto merge = [&](Waiting& q) {
        if (auto it = q.puts.find(key); it != q.puts.end())
            it->second = v;
        else
            q.adds[key].push_back(add);
    };
    Waiting w;
    w.adds[key] = {add};
    if (memory_) {
        writeNow(w);
        return getInt(key, v);
    }
    {
        std::lock_guard lock(waitMutex_);
        if (!waiting_.empty()) {
            merge(waiting_);
            wake_.notify_all();
            return v;
        }
    }
    if (writeNow(w)) return getInt(key, v);
    queue(merge);
    return v;
}

size_t PrefStore::Waiting::size() const {
    size_t n = clearFirst + puts.size();
    for (auto& [k, list] : adds)
        n += list.size();
    return n;
}

void PrefStore::setProblem(std::string problem) {
    std::lock_guard lock(problemMutex_);
    problem_ = std::move(problem);
}

std::string PrefStore::saveProblem() const {
    std::lock_guard lock(problemMutex_);
    return problem_;
}

// Waits until the queue is empty, checking every 5 ms. The queue is looked at before the clock, so
// a timeout of 0 still returns true when nothing waits. The notification does not shorten a retry
// pause, so a short timeout can run out before the next attempt.
bool PrefStore::flush(int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard lock(waitMutex_);
            if (waiting_.empty()) return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        wake_.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

size_t PrefStore::waitingWrites() const {
    std::lock_guard lock(waitMutex_);
    return waiting_.size();
}

// Types are not converted: a key stored as the float 2.0 yields the fallback here, just as a
// missing key does. The other getters follow the same rule.
int32_t PrefStore::getInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float PrefStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void PrefStore::setInt(const std::string& key, int32_t v) {
    write(key, Value(v));
}
void PrefStore::setFloat(const std::string& key, float v) {
    write(key, Value(v));
}
void PrefStore::setString(const std::string& key, const std::string& v) {
    write(key, Value(v));
}

bool PrefStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void PrefStore::deleteAll() {
    values_.clear();
    Waiting w;
    w.clearFirst = true;
    if (memory_) {
        writeNow(w);
        return;
    }
    {
        std::lock_guard lock(waitMutex_);
        if (!waiting_.empty()) {
            waiting_.puts.clear();
            waiting_.adds.clear();
            waiting_.clearFirst = true;
            ++waiting_.clears;
            wake_.notify_all();
            return;
        }
    }
    if (writeNow(w)) return;
    queue([](Waiting& q) {
        q.puts.clear();
        q.adds.clear();
        q.clearFirst = true;
        ++q.clears;
    });
}

// Folds changes already committed to the log into the main file. It does not wait for queued
// changes, which is what flush() is for, and it does nothing while the writer thread holds the
// connection.
void PrefStore::save() {
    std::unique_lock lock(dbMutex_, std::try_to_lock);
    if (!lock || !db_ || !persistent_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the data is safe in the log regardless.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        logWarning(fmt::format("prefs: checkpoint of {} failed: {}", file_.string(), sqlite3_errmsg(db_)));
}

// The store stays the caller's property. Passing null brings back the memory fallback of store().
void Prefs::use(PrefStore* store) {
    gStore = store;
    Settings::touch();  // what was applied came from the other store
}

void Prefs::deleteAll() {
    store().deleteAll();
    Settings::touch();
}

PrefStore& Prefs::store() {
    if (gStore) return *gStore;
    // Created on the first call made without a store and kept until the program ends. Values set
    // in it are not carried over to a store chosen later.
    static PrefStore fallback(kMemory);
    static bool warned = false;
    if (!warned) {
        warned = true;
        logWarning("prefs: no store in use; preferences live in memory only");
    }
    return fallback;
}

}  // namespace mw
