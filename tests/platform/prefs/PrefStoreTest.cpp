#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "flow/SettingsScreen.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/Wallet.h"
#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/InstanceLock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Selectable.h"
#include "support/TestWorld.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::readAll;

class PrefStoreTest : public ::testing::Test {
  protected:
    PrefStoreTest() {
        logsink::clear();
        logsink::setEcho(false, false, false);
    }
    ~PrefStoreTest() override { logsink::setEcho(true, true, true); }

    size_t errors() const {
        size_t n = 0;
        for (const auto& l : logsink::copy())  // the writer thread may log meanwhile
            n += l.level == LogLevel::Error;
        return n;
    }
    // Files beside the store named like a moved-aside damaged copy: the name plus
    // ".damaged-YYYYMMDD-HHMMSS", maybe with "-N" when two land in the same second.
    std::vector<fs::path> damagedCopies() const {
        const std::string prefix = "prefs.sqlite.damaged-";
        auto isStamp = [](std::string_view s) {
            if (s.size() < 15 || s[8] != '-') return false;
            for (size_t i = 0; i < 15; ++i)
                if (i != 8 && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            return s.size() == 15 || s[15] == '-';
        };
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path)) {
            std::string name = e.path().filename().string();
            if (name.starts_with(prefix) && isStamp(std::string_view(name).substr(prefix.size())))
                out.push_back(e.path());
        }
        return out;
    }

    test::TempDir dir;
    // Built from dir, so dir has to stay declared above it: members are initialised in the order
    // of declaration.
    fs::path file = dir.path / "prefs.sqlite";
};

TEST_F(PrefStoreTest, MissingKeysGiveTheTypeOrCallerFallback) {
    PrefStore s(file);
    EXPECT_EQ(0, s.getInt("none"));
    EXPECT_EQ(7, s.getInt("none", 7));
    EXPECT_EQ(0.0f, s.getFloat("none"));
    EXPECT_EQ(2.5f, s.getFloat("none", 2.5f));
    EXPECT_EQ("", s.getString("none"));
    EXPECT_EQ("x", s.getString("none", "x"));
    EXPECT_FALSE(s.hasKey("none"));
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(file, s.file());
}

TEST_F(PrefStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsFallback) {
    enum Type { Int, Float, String };
    auto put = [](PrefStore& s, Type t) {
        if (t == Int) s.setInt("k", 5);
        if (t == Float) s.setFloat("k", 1.5f);
        if (t == String) s.setString("k", "five");
    };
    // A key held under another type gives the caller's fallback, though hasKey still says yes:
    // after an Int and then a String, getInt gives -1 and getString gives "five".
    auto expectOnly = [](const PrefStore& s, Type t, const char* when) {
        EXPECT_EQ(t == Int ? 5 : -1, s.getInt("k", -1)) << when;
        EXPECT_EQ(t == Float ? 1.5f : -1.0f, s.getFloat("k", -1.0f)) << when;
        EXPECT_EQ(t == String ? "five" : "fb", s.getString("k", "fb")) << when;
        EXPECT_TRUE(s.hasKey("k")) << when;
    };
    for (Type first : {Int, Float, String}) {
        for (Type second : {Int, Float, String}) {
            // Starts each of the nine pairs without a file, or the key left by the pair before
            // could pass for the result.
            fs::remove(file);
            {
                PrefStore s(file);
                put(s, first);
                put(s, second);
                expectOnly(s, second, "in memory");
            }
            PrefStore reopened(file);
            expectOnly(reopened, second, "after reopen");
        }
    }
    // Keys are case-sensitive.
    PrefStore s(file);
    s.setInt("Quest", 3);
    EXPECT_FALSE(s.hasKey("quest"));
    EXPECT_EQ(0, s.getInt("QUEST"));
}

TEST_F(PrefStoreTest, ValuesSurviveAReopenAndDeleteAllEmptiesTheFile) {
    // A NUL inside a literal would end the string built from it, so it is added as a single char.
    // The same text serves as key and value, to show that neither is cut short there.
    const std::string odd = std::string("quote ' \" ; -- \xc3\xa9 nul:") + '\0' + "end";
    const std::string injection = "x'); DROP TABLE prefs; --";
    {
        PrefStore s(file);
        s.setInt("min", INT32_MIN);
        s.setInt("max", INT32_MAX);
        s.setFloat("music", 0.1f);
        // SQLite turns a bound NaN into NULL, so NaN needs a check of its own; below, the fallback
        // 1.0 would show that the value was lost.
        s.setFloat("nan", NAN);
        s.setFloat("inf", -INFINITY);
        s.setString("PlayerName", "Tiger");
        s.setString(odd, odd);
        s.setInt(injection, 9);
        s.setString("empty", "");
        s.save();
    }
    {
        PrefStore s(file);
        EXPECT_EQ(INT32_MIN, s.getInt("min"));
        EXPECT_EQ(INT32_MAX, s.getInt("max"));
        EXPECT_EQ(0.1f, s.getFloat("music"));
        EXPECT_TRUE(std::isnan(s.getFloat("nan", 1.0f)));
        EXPECT_EQ(-INFINITY, s.getFloat("inf"));
        EXPECT_EQ("Tiger", s.getString("PlayerName"));
        EXPECT_EQ(odd, s.getString(odd));
        // The value comes back under a key full of SQL, so the key was taken as data and the table
        // is still there.
        EXPECT_EQ(9, s.getInt(injection));
        EXPECT_TRUE(s.hasKey("empty"));
        EXPECT_EQ("", s.getString("empty", "fb"));

        s.deleteAll();
        EXPECT_FALSE(s.hasKey("PlayerName"));
        EXPECT_EQ(1, s.getInt("min", 1));
        s.setInt("afterReset", 1);
    }
    PrefStore s(file);
    EXPECT_FALSE(s.hasKey("PlayerName"));
    EXPECT_FALSE(s.hasKey(injection));
    EXPECT_EQ(1, s.getInt("afterReset"));
    EXPECT_EQ(0u, errors());
}

TEST_F(PrefStoreTest, AWriteSurvivesSigkillRightAfterItReturns) {
    {
        // This store is closed before the fork, because an open SQLite connection must not be
        // carried into a child process.
        PrefStore s(file);
        s.setInt("TotalScore", 1);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore s(file);
        s.setInt("TotalScore", 101);
        s.setString("Firstdate", "later");
        // SIGKILL runs no destructor or exit handler, so only what the set calls had already
        // handed to the system can be found afterwards. The parent checks the signal to be sure
        // that the child got this far and did not exit some other way.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(SIGKILL, WTERMSIG(status));

    PrefStore s(file);
    EXPECT_EQ(101, s.getInt("TotalScore"));
    EXPECT_EQ("later", s.getString("Firstdate"));
    EXPECT_EQ(0u, errors());
}

TEST_F(PrefStoreTest, ADamagedFileIsMovedAsideAndPlayGoesOnEmpty) {
    // A real store to cut short: enough keys to span several pages.
    std::string valid;
    {
        PrefStore s(file);
        for (int i = 0; i < 400; ++i)
            s.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    valid = readAll(file);
    ASSERT_GT(valid.size(), 8192u);

    // A fixed formula gives the same bytes on every run: 13 first, then (7919 + 13) & 0xff = 252.
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Half the store keeps a whole header but lacks pages, while 60 bytes end inside SQLite's
    // 100-byte header.
    const std::vector<Case> cases = {
        {"random bytes", garbage},
        {"truncated store", valid.substr(0, valid.size() / 2)},
        {"cut inside the header", valid.substr(0, 60)},
        {"text file", "PlayerName=Tiger\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies left by the case before would spoil the count of one below.
        for (const auto& e : fs::directory_iterator(dir.path))
            fs::remove(e.path());
        logsink::clear();
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the store opens it.
        std::ofstream(file, std::ios::binary) << c.bytes;
        {
            PrefStore s(file);
            EXPECT_EQ(1u, errors());
            EXPECT_TRUE(logsink::contains("damaged"));
            EXPECT_EQ(std::string::npos, logsink::lines().back().text.find('\n'));
            EXPECT_FALSE(s.hasKey("key1"));
            EXPECT_TRUE(s.persistent());
            s.setInt("fresh", 4);
        }
        auto copies = damagedCopies();
        ASSERT_EQ(1u, copies.size());
        EXPECT_EQ(c.bytes, readAll(copies[0]));
        PrefStore again(file);
        EXPECT_EQ(4, again.getInt("fresh"));
        EXPECT_EQ(1u, errors());
    }
}

TEST_F(PrefStoreTest, AnEmptyOrCutShortFileIsKeptAsideAndSaid) {
    // The store is never empty on disk (a new one is built aside and renamed in), so these
    // are damage: the bytes are kept for whoever wants them, and the log says so.
    for (const std::string& bytes : {std::string(), std::string("x"), std::string("SQLite format 3")}) {
        SCOPED_TRACE(bytes.size());
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        logsink::clear();
        std::ofstream(file, std::ios::binary) << bytes;
        PrefStore s(file);
        s.setInt("a", 1);
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(1u, errors());
        EXPECT_TRUE(logsink::contains("too short to be a save file"));
        auto copies = damagedCopies();
        ASSERT_EQ(1u, copies.size());
        EXPECT_EQ(bytes, readAll(copies[0]));
    }
}

TEST_F(PrefStoreTest, SpecialFilesWhereTheStoreShouldBeAreMovedAsideWithoutBlocking) {
    {
        PrefStore s(file);
        s.setInt("kept", 1);
    }
    // A FIFO as the store blocked the start forever; one as its log blocked the first write.
    for (const char* side : {"", "-wal"}) {
        SCOPED_TRACE(side);
        fs::path odd = file.string() + side;
        if (*side == 0) fs::rename(file, dir.path / "good");
        ASSERT_EQ(0, mkfifo(odd.c_str(), 0600));
        logsink::clear();
        auto start = std::chrono::steady_clock::now();
        {
            PrefStore s(file);
            EXPECT_TRUE(s.persistent());
            s.setInt("after", 2);
            EXPECT_EQ(0u, s.waitingWrites());
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(1u, errors());
        EXPECT_TRUE(fs::is_regular_file(file));
        if (*side == 0) {
            EXPECT_TRUE(logsink::contains("not a regular file but a FIFO"));
            ASSERT_EQ(1u, damagedCopies().size());
            EXPECT_TRUE(fs::is_fifo(damagedCopies()[0]));
            fs::remove(damagedCopies()[0]);
            fs::remove(file);
            fs::rename(dir.path / "good", file);
        } else {
            EXPECT_TRUE(logsink::contains("prefs.sqlite-wal is a FIFO"));
            PrefStore again(file);
            EXPECT_EQ(1, again.getInt("kept"));
            EXPECT_EQ(2, again.getInt("after"));
        }
    }
}

TEST_F(PrefStoreTest, SumsAreTakenInTheFileSoTwoWritersLoseNoCoins) {
    PrefStore a(file);
    a.setInt("TotalScore", 50);
    PrefStore b(file);  // read 50 too
    EXPECT_EQ(150, a.addInt("TotalScore", 100, 0, INT32_MAX));
    // b's copy is stale: a plain write of 50 + 100 would drop a's coins.
    EXPECT_EQ(250, b.addInt("TotalScore", 100, 0, INT32_MAX));
    EXPECT_EQ(0, b.addInt("TotalScore", -1000, 0, INT32_MAX));
    EXPECT_EQ(INT32_MAX, b.addInt("TotalScore", INT32_MAX, 0, INT32_MAX));
    b.setString("Other", "x");
    EXPECT_EQ(7, b.addInt("Other", 7));  // a key of another type starts again from 0

    // A sum that has to wait for the file still adds to what the other writer left there.
    sqlite3* other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &other));
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 1000 WHERE key = 'Coins'",
                           nullptr, nullptr, nullptr));
    EXPECT_EQ(5, a.addInt("Coins", 5));
    EXPECT_EQ(8, a.addInt("Coins", 3));
    EXPECT_EQ(2u, a.waitingWrites());
    EXPECT_EQ("another program is using the save file", a.saveProblem());
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "INSERT INTO prefs VALUES ('Coins', 0, 1000); COMMIT", nullptr,
                                      nullptr, nullptr));
    sqlite3_close(other);
    EXPECT_TRUE(a.flush(5000));
    EXPECT_EQ("", a.saveProblem());
    PrefStore again(file);
    EXPECT_EQ(1008, again.getInt("Coins"));
    EXPECT_EQ(INT32_MAX, again.getInt("TotalScore"));
    EXPECT_EQ(7, again.getInt("Other"));
}

TEST_F(PrefStoreTest, AFailedWriteIsLoggedAndStillSeenByReads) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child collects its checks in a bool and returns them as its exit status, since a failed
    // EXPECT here would not reach the parent's test result.
    if (child == 0) {
        // A full disk: no file may grow any more.
        PrefStore s(file);
        s.setInt("before", 1);
        s.save();
        // By default SIGXFSZ kills a process that writes past its file size limit; when it is
        // ignored, the write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        s.setString("big", std::string(100000, 'x'));
        bool ok = s.getString("big").size() == 100000 && logsink::contains("prefs: cannot write \"big\"") &&
                  errors() == 1;
        s.setString("big2", std::string(100000, 'y'));  // the same run of failures: no new line
        ok = ok && errors() == 1 && s.getString("big2").size() == 100000;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    PrefStore s(file);
    EXPECT_EQ(1, s.getInt("before"));
    EXPECT_FALSE(s.hasKey("big"));
}

TEST_F(PrefStoreTest, AFileThatCannotBeOpenedLeavesAWorkingMemoryStore) {
    fs::create_directories(file);  // a folder where the file should be
    PrefStore s(file);
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(1u, errors());
    s.setInt("a", 2);
    EXPECT_EQ(2, s.getInt("a"));
    EXPECT_TRUE(fs::is_directory(file));
}

// Runs `body` in a child process; true when it exited with 0.
template <class F>
bool inChild(F body) {
    pid_t child = fork();
    // _exit skips destructors, so the child does not tear down its copy of the fixture.
    if (child == 0) _exit(body() ? 0 : 1);
    int status = 0;
    // A failed fork gives -1 and stops at the first test, before waitpid; a child ended by a
    // signal counts as false too.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PrefStoreTest, ALogLeftByAnotherDatabaseIsMovedAsideAndTheSavesStay) {
    {
        PrefStore s(file);
        s.setInt("TotalScore", 700);
        s.setString("PlayerName", "Gull");
    }
    // Another database's write-ahead log, left behind uncheckpointed, named as ours.
    fs::path other = dir.path / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(other.c_str(), &db));
    // The last connection to close normally copies the log into the database and deletes it. This
    // setting keeps the log, which the test needs as its foreign file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(x); INSERT INTO notes VALUES (1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(fs::path(other.string() + "-wal")), 0u);
    // SQLite finds a log by the database's name plus "-wal", so the copy stands where this store's
    // own log would be.
    fs::copy_file(other.string() + "-wal", file.string() + "-wal", fs::copy_options::overwrite_existing);

    logsink::clear();
    {
        PrefStore s(file);
        EXPECT_EQ(700, s.getInt("TotalScore"));
        EXPECT_EQ("Gull", s.getString("PlayerName"));
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(1u, errors());
        EXPECT_TRUE(logsink::contains("belongs to another database"));
        s.setInt("TotalScore", 701);
    }
    bool movedAside = false;
    for (const auto& e : fs::directory_iterator(dir.path))
        movedAside |= e.path().filename().string().starts_with("prefs.sqlite-wal.foreign-");
    EXPECT_TRUE(movedAside);
    EXPECT_TRUE(damagedCopies().empty());  // the good store was left where it was
    PrefStore again(file);
    EXPECT_EQ(701, again.getInt("TotalScore"));
    EXPECT_EQ("Gull", again.getString("PlayerName"));
}

TEST_F(PrefStoreTest, AFullDiskAtStartStillReadsTheSavesAndWritesLater) {
    {
        PrefStore s(file);
        s.setInt("Coins", 1500);
        s.setString("Skin", "Pirate");
    }
    // With no log left over, both saves are in the main file and can be read without creating
    // anything beside it.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_TRUE(inChild([&] {
        // No file may grow: SQLite cannot make the files it writes beside the store.
        signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays open, because a process without privileges could not raise it
        // again; the soft limit of 0 is the one in force.
        rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        PrefStore s(file);
        bool ok = !s.persistent() && s.getInt("Coins") == 1500 && s.getString("Skin") == "Pirate" &&
                  errors() == 1 && logsink::contains("read 2 saved keys");
        s.setInt("Coins", 1600);
        ok = ok && s.getInt("Coins") == 1600 && s.waitingWrites() == 1;
        // Space again: the waiting write reaches the file without another call.
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        // Once flush succeeds the store must be persistent again, not just emptied of waiting
        // writes.
        ok = ok && s.flush(5000) && s.persistent();
        return ok;
    }));
    PrefStore s(file);
    EXPECT_EQ(1600, s.getInt("Coins"));
    EXPECT_EQ("Pirate", s.getString("Skin"));
}

TEST_F(PrefStoreTest, ALockHeldElsewhereNeitherStallsWritesNorDropsThem) {
    PrefStore s(file);
    s.setInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &other));
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        s.setInt("k" + std::to_string(i), i);
    // The place of this call among the waiting changes matters: applied in order, it wipes
    // "before" and k0 to k19 but not "after" and "name", as the reopened store shows.
    s.deleteAll();
    s.setInt("after", 2);
    s.setString("name", "Gull");
    // Each write used to wait up to 2 s for the lock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(2, s.getInt("after"));
    EXPECT_FALSE(s.hasKey("before"));
    EXPECT_GT(s.waitingWrites(), 0u);
    EXPECT_FALSE(s.flush(300));  // still locked
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(s.flush(5000));
    // The 23 delayed changes log one error between them.
    EXPECT_EQ(1u, errors());
    EXPECT_TRUE(logsink::contains("waiting changes saved"));
    PrefStore again(file);
    EXPECT_EQ(2, again.getInt("after"));
    EXPECT_EQ("Gull", again.getString("name"));
    EXPECT_FALSE(again.hasKey("before"));
    EXPECT_FALSE(again.hasKey("k3"));
}

// What a copy of the game in the kill test does, one numbered step at a time.
struct SoakStep {
    enum Kind { Write, Win, Load, SettingsScreen } kind;
    std::string tag;  // what it writes, as the reports name it ("k3", "win", ...)
};
SoakStep soakStep(int i, bool scenes) {
    const std::string k = "k" + std::to_string(i % 5);
    if (!scenes) return i % 4 == 3 ? SoakStep{SoakStep::Win, "win"} : SoakStep{SoakStep::Write, k};
    switch (i % 8) {
        case 1:
        case 4:
        case 7:
            return {SoakStep::Load, "load"};
        case 2:
            return {SoakStep::SettingsScreen, "settings"};
        case 5:
            return {SoakStep::Win, "win"};
        default:
            return {SoakStep::Write, k};
    }
}

// The keys the kill test watches, and each one's value as the store gives it back.
std::map<std::string, std::string> soakValues(const PrefStore& s) {
    std::map<std::string, std::string> v;
    auto f = [](float x) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
        return std::string(buf);
    };
    for (int i = 0; i < 5; ++i)
        v["k" + std::to_string(i)] = std::to_string(s.getInt("k" + std::to_string(i)));
    v[prefkeys::kTotalScore] = std::to_string(s.getInt(prefkeys::kTotalScore));
    v[prefkeys::kMusic] = f(s.getFloat(prefkeys::kMusic));
    for (const SettingInfo& info : Settings::all()) {
        const std::string key = Settings::key(info.name);
        v[key] = info.isFloat ? f(s.getFloat(key)) : std::to_string(s.getInt(key));
    }
    return v;
}

// One copy of the game on the test's saves: it takes the data folder's lock as the program
// does, then plays step after step, telling the pipe "- TAG N" before step N and "+ KEY VALUE"
// for each watched key the step changed, once the store holds it on disk. It never returns.
[[noreturn]] void soakCopy(const fs::path& dataDir, const fs::path& file, int fd, int next, bool scenes) {
    auto say = [fd](const std::string& line) {
        std::string l = line + "\n";
        if (write(fd, l.data(), l.size()) < 0) _exit(1);
    };
    std::unique_ptr<InstanceLock> lock;
    std::string why;
    if (InstanceLock::take(dataDir, lock, why) != InstanceLock::Result::Taken) {
        say("locked out");
        _exit(3);
    }
    PrefStore s(file);
    Prefs::use(&s);
    std::optional<World> w;
    if (scenes) {
        w.emplace();
        w->contentDir = MW_SOURCE_CONTENT_DIR;
    }
    auto before = soakValues(s);
    say("ready");
    for (int i = 0;; ++i) {
        const SoakStep step = soakStep(i, scenes);
        say("- " + step.tag + " " + std::to_string(i));
        const int v = next + i;
        switch (step.kind) {
            case SoakStep::Write:
                s.setInt(step.tag, v);
                break;
            case SoakStep::Win:
                if (auto* quest = w ? w->findObjectOfType<QuestManager>() : nullptr) {
                    // The win as the level plays it: the reward, then on to what comes next.
                    quest->showSuccessBox();
                    quest->hideSuccessStartNext();
                    w->step(0);
                } else {
                    wallet::add(QuestManager::kWinReward);
                }
                break;
            case SoakStep::Load: {
                const char* names[] = {"MainMenu", "MainScene", "Logo", "InAppPurchase"};
                // The menu before the settings screen, a level before the win.
                const int which = i % 8 == 1 ? 0 : i % 8 == 4 ? 1 : 2 + (i / 8) % 2;
                w->loadScene(names[which]);
                w->step(0);
                break;
            }
            case SoakStep::SettingsScreen: {
                auto* screen = w->findObjectOfType<mw::SettingsScreen>(true);
                if (!screen) _exit(5);
                // What the player's taps and drags do: a switch, a slider, the music.
                screen->Open();
                if (!screen->toggles.empty())
                    screen->Toggle(screen->toggles[v % screen->toggles.size()].setting);
                if (!screen->sliders.empty()) {
                    const auto& row = screen->sliders[v % screen->sliders.size()];
                    if (row.slider)
                        row.slider->setValue(row.slider->minValue +
                                             (row.slider->maxValue - row.slider->minValue) * (v % 97) /
                                                 96.0f);
                }
                if (screen->musicSlider) screen->musicSlider->setValue((v % 101) / 100.0f);
                screen->Close();
                break;
            }
        }
        if (s.waitingWrites() != 0 && !s.flush(5000)) _exit(6);  // the disk takes writes here
        auto after = soakValues(s);
        for (const auto& [key, value] : after)
            if (before[key] != value) say("+ " + key + " " + value);
        before = std::move(after);
    }
}

// A copy of the game plays and is killed at a random moment of a random step, after a second
// copy started on the same saves has been turned away. Every save the first reported as
// written must be there afterwards, exactly, but for what the step under way at the kill
// writes, which may or may not have landed; and the lock must go with the killed copy.
// MW_SOAK_KILLS sets the rounds (the long form, `make soak`); MW_SOAK_SCENES adds scene loads,
// a won level and the settings screen to the pref writes.
TEST_F(PrefStoreTest, SavesSurviveKillsAtRandomMoments) {
    const char* env = std::getenv("MW_SOAK_KILLS");
    const int rounds = env ? std::atoi(env) : 30;
    const bool scenes = std::getenv("MW_SOAK_SCENES") != nullptr;
    const int cycle = scenes ? 8 : 4;
    std::mt19937 rng(12345);
    std::map<std::string, std::string> committed;
    std::map<std::string, int64_t> stepMicros;  // how long each kind of step took last
    std::map<std::string, int> killedIn;        // kills by the kind of step under way
    int next = 1, refused = 0;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            soakCopy(dir.path, file, fds[1], next, scenes);
        }
        close(fds[1]);
        const int killAt = static_cast<int>(rng() % static_cast<unsigned>(2 * cycle));
        const int secondAt = static_cast<int>(rng() % static_cast<unsigned>(killAt + 1));
        std::string inFlight, pending;
        int lastWritten = next - 1;
        bool killed = false, ready = false;
        auto stepStart = std::chrono::steady_clock::now();
        auto onLine = [&](const std::string& line) {
            if (line == "ready") ready = true;
            if (line.rfind("+ ", 0) == 0) {
                const size_t space = line.find(' ', 2);
                const std::string key = line.substr(2, space - 2), value = line.substr(space + 1);
                committed[key] = value;
                if (key.size() == 2 && key[0] == 'k') lastWritten = std::max(lastWritten, std::stoi(value));
            }
            if (line.rfind("- ", 0) != 0) return;
            const size_t space = line.find(' ', 2);
            auto now = std::chrono::steady_clock::now();
            if (!inFlight.empty())
                stepMicros[inFlight] =
                    std::chrono::duration_cast<std::chrono::microseconds>(now - stepStart).count();
            stepStart = now;
            inFlight = line.substr(2, space - 2);
            const int n = std::stoi(line.substr(space + 1));
            if (killed) return;  // the kill is on its way: this step may be the one it cuts
            if (n == secondAt) {
                // A second copy on the same saves, started while the first plays.
                pid_t second = fork();
                if (second == 0) {
                    std::unique_ptr<InstanceLock> lock;
                    std::string why;
                    _exit(InstanceLock::take(dir.path, lock, why) == InstanceLock::Result::HeldElsewhere ? 3
                                                                                                         : 0);
                }
                int status = 0;
                waitpid(second, &status, 0);
                refused += WIFEXITED(status) && WEXITSTATUS(status) == 3;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3)
                    << "round " << round << ": a second copy ran";
            }
            if (n == killAt) {
                const int64_t took = stepMicros.count(inFlight) ? stepMicros[inFlight] : 2000;
                std::this_thread::sleep_for(
                    std::chrono::microseconds(rng() % static_cast<unsigned>(took + 1)));
                kill(child, SIGKILL);
                killed = true;
            }
        };
        // Every line is read, those the copy wrote after the kill was decided too.
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
            pending.append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
                onLine(pending.substr(0, nl));
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(ready) << "round " << round
                           << ": the copy did not start (the last one's lock outlived it?)";
        ASSERT_TRUE(killed) << "round " << round << ": the copy ended by itself, status " << status;
        next = lastWritten + 1;  // values only grow, so an old one is told from the newest
        ++killedIn[inFlight.size() == 2 && inFlight[0] == 'k' ? "a pref write" : inFlight];

        PrefStore s(file);
        auto now = soakValues(s);
        for (const auto& [key, want] : committed) {
            const bool mayHaveMoved =
                key == inFlight || (inFlight == "win" && key == prefkeys::kTotalScore) ||
                (inFlight == "settings" && (key == prefkeys::kMusic || key.rfind("settings.", 0) == 0));
            if (!mayHaveMoved) {
                ASSERT_EQ(want, now[key])
                    << "round " << round << " key " << key << " (step under way: " << inFlight << ")";
            } else if (key == prefkeys::kTotalScore) {
                ASSERT_GE(std::stoll(now[key]), std::stoll(want)) << "round " << round;
            }
        }
        // What the step under way wrote, if it landed, is the base of the next round.
        for (auto& [key, value] : committed)
            value = now[key];
        ASSERT_TRUE(damagedCopies().empty()) << "round " << round;
    }
    EXPECT_FALSE(committed.empty());
    EXPECT_GT(refused, 0);
    std::string where;
    for (const auto& [kind, n] : killedIn)
        where += (where.empty() ? "" : ", ") + std::to_string(n) + " in " + kind;
    std::printf("%d kills (%s), %d second copies turned away, %zu keys checked after each, 0 losses\n",
                rounds, where.c_str(), refused, committed.size());
}

TEST_F(PrefStoreTest, PrefsUsesTheGivenStoreElseAMemoryOne) {
    Prefs::use(nullptr);
    Prefs::setInt("loose", 3);
    EXPECT_EQ(3, Prefs::getInt("loose"));
    {
        PrefStore s(file);
        Prefs::use(&s);
        EXPECT_FALSE(Prefs::hasKey("loose"));
        Prefs::setString("PlayerName", "Player");
        EXPECT_EQ("Player", s.getString("PlayerName"));
        EXPECT_EQ(&s, &Prefs::store());
    }
    // The store went away: game code falls back instead of touching freed memory.
    EXPECT_EQ(3, Prefs::getInt("loose"));
    // Written while s was in use, so the memory store does not have it.
    EXPECT_EQ("", Prefs::getString("PlayerName"));
    // The memory store kept its key through the switch to s and back, so it is emptied here to
    // leave nothing for later tests.
    Prefs::deleteAll();
}

}  // namespace
}  // namespace mw
