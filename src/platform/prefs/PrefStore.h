#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// Persistent key-value preferences (32-bit ints, floats, strings) in one SQLite file.
// Reads come from memory; every write is committed before it returns, so a crash right after
// a write loses nothing. A key holds one type: writing another type replaces it, and reading
// it as another type gives the fallback. Main thread only.
class PrefStore {
  public:
    // Opens or creates the file and loads every key. The path ":memory:" keeps nothing on disk.
    // A damaged file is moved aside (`<name>.damaged-<YYYYMMDD-HHMMSS>`) and the store starts
    // empty; a file that cannot be opened at all leaves a store that lives in memory only.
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
    bool hasKey(const std::string& key) const;
    void deleteAll();
    // Writes are already committed; this folds the write-ahead log into the main file.
    void save();

    const std::filesystem::path& file() const { return file_; }
    // False when nothing reaches the disk (":memory:" or the file could not be opened).
    bool persistent() const { return persistent_; }

  private:
    using Value = std::variant<int32_t, float, std::string>;
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult open(const std::string& target, std::string& reason);
    bool moveAside(const std::string& reason);
    void close();
    void write(const std::string& key, const Value& v);
    bool check(int rc, const char* what);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    bool persistent_ = false;
    bool writeFailing_ = false;
    std::unordered_map<std::string, Value> values_;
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
    static bool hasKey(const std::string& key) { return store().hasKey(key); }
    static void deleteAll() { store().deleteAll(); }
    static void save() { store().save(); }
};

}  // namespace mw
