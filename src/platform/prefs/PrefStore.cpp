#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <string_view>
#include <system_error>

#include <fmt/core.h>

#include "platform/core/Log.h"

namespace mw {
namespace {

constexpr const char* kMemory = ":memory:";

// Type tags stored beside each value; the column's own affinity is not trusted for this.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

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

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path r = p;
    r += suffix;
    return r;
}

PrefStore* gStore = nullptr;

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string reason;
    if (file_ != kMemory) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        OpenResult r = open(file_.string(), reason);
        if (r == OpenResult::Damaged) {
            close();
            values_.clear();
            // moveAside logs the one error line either way.
            if (moveAside(reason)) {
                r = open(file_.string(), reason);
                if (r != OpenResult::Ok)
                    logError(fmt::format(
                        "prefs: cannot create a fresh {} ({}); keeping preferences in memory only",
                        file_.string(), reason));
            } else {
                r = OpenResult::Failed;
            }
        } else if (r == OpenResult::Failed) {
            logError(fmt::format("prefs: cannot open {} ({}); keeping preferences in memory only",
                                 file_.string(), reason));
        }
        if (r == OpenResult::Ok) {
            persistent_ = true;
            return;
        }
        close();
        values_.clear();
    }
    // In memory: same code path, nothing on disk.
    if (open(kMemory, reason) != OpenResult::Ok) {
        close();
        logError(fmt::format("prefs: cannot open an in-memory store ({})", reason));
    }
}

PrefStore::~PrefStore() {
    if (gStore == this) gStore = nullptr;
    close();
}

PrefStore::OpenResult PrefStore::open(const std::string& target, std::string& reason) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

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
            reason = fmt::format("integrity check: {}", verdict ? verdict : "no answer");
            sqlite3_finalize(st);
            return OpenResult::Damaged;
        }
    } else if (rc != SQLITE_DONE) {
        sqlite3_finalize(st);
        return fail(rc);
    }
    sqlite3_finalize(st);

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        // A table of ours with other columns: some other program's file.
        if ((rc & 0xff) == SQLITE_ERROR) {
            reason = fmt::format("unexpected layout: {}", sqlite3_errmsg(db_));
            return OpenResult::Damaged;
        }
        return fail(rc);
    }
    size_t skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kTypeInt:
                values_[key] = static_cast<int32_t>(sqlite3_column_int64(st, 2));
                break;
            case kTypeFloat:
                // SQLite keeps a NaN as NULL.
                values_[key] = sqlite3_column_type(st, 2) == SQLITE_NULL
                                   ? NAN
                                   : static_cast<float>(sqlite3_column_double(st, 2));
                break;
            case kTypeString: {
                const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                values_[key] = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default:
                ++skipped;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc);
    if (skipped) logWarning(fmt::format("prefs: skipped {} entries of unknown type in {}", skipped, target));

    if ((rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                                 -1, &put_, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &clear_, nullptr)) != SQLITE_OK)
        return fail(rc);
    return OpenResult::Ok;
}

bool PrefStore::moveAside(const std::string& reason) {
    const std::filesystem::path base = withSuffix(file_, ".damaged-" + timeStamp());
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = withSuffix(base, fmt::format("-{}", n));
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        logError(
            fmt::format("prefs: {} is damaged ({}) and cannot be moved aside ({}); keeping preferences in "
                        "memory only",
                        file_.string(), reason, ec.message()));
        return false;
    }
    // A log or journal left beside the damaged file belongs to it, not to the fresh one.
    for (const char* side : {"-wal", "-journal"}) {
        std::filesystem::path p = withSuffix(file_, side);
        if (std::filesystem::exists(p, ec)) {
            std::filesystem::rename(p, withSuffix(aside, side), ec);
            if (ec) std::filesystem::remove(p, ec);
        }
    }
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);
    logError(fmt::format("prefs: {} is damaged ({}); moved aside to {}, starting with an empty store",
                         file_.string(), reason, aside.filename().string()));
    return true;
}

void PrefStore::close() {
    sqlite3_finalize(put_);
    sqlite3_finalize(clear_);
    put_ = clear_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefStore::check(int rc, const char* what) {
    if (rc == SQLITE_DONE || rc == SQLITE_OK) {
        writeFailing_ = false;
        return true;
    }
    // One line per run of failures, so a full disk does not flood the log.
    if (!writeFailing_)
        logError(fmt::format("prefs: cannot {} in {}: {}", what, file_.string(), sqlite3_errmsg(db_)));
    writeFailing_ = true;
    return false;
}

void PrefStore::write(const std::string& key, const Value& v) {
    values_[key] = v;
    if (!put_) return;
    sqlite3_reset(put_);
    sqlite3_bind_text64(put_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (auto* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(put_, 2, kTypeInt);
        sqlite3_bind_int(put_, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(put_, 2, kTypeFloat);
        sqlite3_bind_double(put_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(put_, 2, kTypeString);
        sqlite3_bind_text64(put_, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    check(rc, fmt::format("write \"{}\"", key).c_str());
}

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
    if (!clear_) return;
    int rc = sqlite3_step(clear_);
    sqlite3_reset(clear_);
    check(rc, "delete all keys");
}

void PrefStore::save() {
    if (!db_ || !persistent_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the data is safe in the log regardless.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        logWarning(fmt::format("prefs: checkpoint of {} failed: {}", file_.string(), sqlite3_errmsg(db_)));
}

void Prefs::use(PrefStore* store) {
    gStore = store;
}

PrefStore& Prefs::store() {
    if (gStore) return *gStore;
    static PrefStore fallback(kMemory);
    static bool warned = false;
    if (!warned) {
        warned = true;
        logWarning("prefs: no store in use; preferences live in memory only");
    }
    return fallback;
}

}  // namespace mw
