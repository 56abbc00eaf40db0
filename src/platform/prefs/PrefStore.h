#pragma once

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// Persistent key-value preferences (32-bit ints, floats, strings) in one SQLite file.
// Reads come from memory. A write is committed before it returns whenever the file takes it
// at once, so a crash right after a write loses nothing; when it does not (a lock held by
// another process, a full disk) the write waits in memory and a writer thread retries it,
// so the game never stalls on the disk. A key holds one type: writing another type replaces
// it, and reading it as another type gives the fallback. Called from the main thread only.
class PrefStore {
  public:
    // Opens or creates the file and loads every key. The path ":memory:" keeps nothing on disk.
    // A damaged file is moved aside (`<name>.damaged-<YYYYMMDD-HHMMSS>`) and the store starts
    // empty; a log left beside the file by some other database is moved aside the same way.
    // A file that can be read but not written is read, and writing is retried in the background.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int32_t getInt(const std::string& key, int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int32_t v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    // Adds `delta` to an int key, held within [lo, hi], and returns the new value. The file
    // takes the sum in SQL (value = value + delta), so what another writer stored meanwhile
    // is added to, never overwritten by a stale copy.
    int32_t addInt(const std::string& key, int32_t delta, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);
    bool hasKey(const std::string& key) const;
    void deleteAll();
    // Folds the write-ahead log into the main file.
    void save();
    // Waits up to `timeoutMs` for writes still waiting to reach the file; true when none wait.
    bool flush(int timeoutMs);

    const std::filesystem::path& file() const { return file_; }
    // False while nothing reaches the disk (":memory:", or the file cannot be written yet).
    bool persistent() const { return persistent_; }
    // Writes not yet in the file.
    size_t waitingWrites() const;
    // Why writes are not reaching the file, in words for the player ("the disk is full");
    // "" while they do. Safe from any thread.
    std::string saveProblem() const;

  private:
    using Value = std::variant<int32_t, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };
    // An addInt not yet in the file; `id` tells a committed one from a later one.
    struct Add {
        uint64_t id;
        int32_t delta, lo, hi;
    };
    // A key waits either as a value (puts) or as sums to apply in order (adds), never both.
    struct Waiting {
        bool clearFirst = false;
        uint64_t clears = 0;  // counts deleteAll calls, so a newer one is not taken as done
        std::map<std::string, Value> puts;
        std::map<std::string, std::vector<Add>> adds;
        bool empty() const { return !clearFirst && puts.empty() && adds.empty(); }
        size_t size() const;
    };

    OpenResult open(const std::string& target, std::string& reason, bool load = true);
    OpenResult openDisk(std::string& reason, bool load = true);
    bool moveAside(const std::string& reason);
    bool refuseOddFiles();
    void setProblem(std::string problem);
    void close();
    bool createFresh();
    bool commit(const Waiting& w, std::string& why, std::map<std::string, int32_t>* sums = nullptr);
    bool writeNow(const Waiting& w);
    void queue(const std::function<void(Waiting&)>& change);
    void writerLoop(std::stop_token stop);
    void write(const std::string& key, const Value& v);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    std::atomic<bool> persistent_ = false;
    bool memory_ = false;
    bool writeFailing_ = false;
    bool hadTable_ = false;
    int failCode_ = 0;   // SQLite's code of the last failed open or commit, under dbMutex_
    int failErrno_ = 0;  // and the system's, when it had one
    std::unordered_map<std::string, Value> values_;
    uint64_t nextAdd_ = 1;
    mutable std::mutex problemMutex_;
    std::string problem_;

    // The connection is used by the main thread and the writer in turn; the main thread only
    // ever tries the lock, so it never waits for the writer's retries.
    std::mutex dbMutex_;
    mutable std::mutex waitMutex_;
    std::condition_variable_any wake_;
    Waiting waiting_;
    std::jthread writer_;
};

// The running app's store, for game code. Without a store in use an in-memory one stands in.
class Prefs {
  public:
    static void use(PrefStore* store);
    static PrefStore& store();

    static int32_t getInt(const std::string& key, int32_t fallback = 0) {
        return store().getInt(key, fallback);
    }
    static float getFloat(const std::string& key, float fallback = 0.0f) {
        return store().getFloat(key, fallback);
    }
    static std::string getString(const std::string& key, const std::string& fallback = "") {
        return store().getString(key, fallback);
    }
    static void setInt(const std::string& key, int32_t v) { store().setInt(key, v); }
    static void setFloat(const std::string& key, float v) { store().setFloat(key, v); }
    static void setString(const std::string& key, const std::string& v) { store().setString(key, v); }
    static int32_t addInt(const std::string& key, int32_t delta, int32_t lo = INT32_MIN,
                          int32_t hi = INT32_MAX) {
        return store().addInt(key, delta, lo, hi);
    }
    static bool hasKey(const std::string& key) { return store().hasKey(key); }
    static void deleteAll();
    static void save() { store().save(); }
};

}  // namespace mw
