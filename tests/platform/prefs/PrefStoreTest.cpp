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

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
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
    auto expectOnly = [](const PrefStore& s, Type t, const char* when) {
        EXPECT_EQ(t == Int ? 5 : -1, s.getInt("k", -1)) << when;
        EXPECT_EQ(t == Float ? 1.5f : -1.0f, s.getFloat("k", -1.0f)) << when;
        EXPECT_EQ(t == String ? "five" : "fb", s.getString("k", "fb")) << when;
        EXPECT_TRUE(s.hasKey("k")) << when;
    };
    for (Type first : {Int, Float, String}) {
        for (Type second : {Int, Float, String}) {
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
    const std::string odd = std::string("quote ' \" ; -- \xc3\xa9 nul:") + '\0' + "end";
    const std::string injection = "x'); DROP TABLE prefs; --";
    {
        PrefStore s(file);
        s.setInt("min", INT32_MIN);
        s.setInt("max", INT32_MAX);
        s.setFloat("music", 0.1f);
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
        PrefStore s(file);
        s.setInt("TotalScore", 1);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore s(file);
        s.setInt("TotalScore", 101);
        s.setString("Firstdate", "later");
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

    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"random bytes", garbage},
        {"truncated store", valid.substr(0, valid.size() / 2)},
        {"cut inside the header", valid.substr(0, 60)},
        {"text file", "PlayerName=Tiger\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir.path))
            fs::remove(e.path());
        logsink::clear();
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
    if (child == 0) {
        // A full disk: no file may grow any more.
        PrefStore s(file);
        s.setInt("before", 1);
        s.save();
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
    if (child == 0) _exit(body() ? 0 : 1);
    int status = 0;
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
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(x); INSERT INTO notes VALUES (1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(fs::path(other.string() + "-wal")), 0u);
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
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_TRUE(inChild([&] {
        // No file may grow: SQLite cannot make the files it writes beside the store.
        signal(SIGXFSZ, SIG_IGN);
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
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        s.setInt("k" + std::to_string(i), i);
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
    EXPECT_EQ(1u, errors());
    EXPECT_TRUE(logsink::contains("waiting changes saved"));
    PrefStore again(file);
    EXPECT_EQ(2, again.getInt("after"));
    EXPECT_EQ("Gull", again.getString("name"));
    EXPECT_FALSE(again.hasKey("before"));
    EXPECT_FALSE(again.hasKey("k3"));
}

// A child writes and reports each committed value, and is killed at a random moment;
// every value it reported must be there afterwards. MW_SOAK_KILLS sets the rounds (the long
// form, `make soak`); MW_SOAK_SCENES also loads scenes in the child between writes.
TEST_F(PrefStoreTest, SavesSurviveKillsAtRandomMoments) {
    const char* env = std::getenv("MW_SOAK_KILLS");
    const int rounds = env ? std::atoi(env) : 30;
    const bool scenes = std::getenv("MW_SOAK_SCENES") != nullptr;
    std::mt19937 rng(12345);
    std::map<std::string, int> committed;
    int next = 1;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PrefStore s(file);
            std::optional<World> w;
            if (scenes) {
                w.emplace();
                w->contentDir = MW_SOURCE_CONTENT_DIR;
            }
            const char* names[] = {"MainMenu", "Logo", "InAppPurchase", "MainScene"};
            for (int i = 0;; ++i) {
                std::string key = "k" + std::to_string(i % 5);
                int v = next + i;
                // Every fourth write is a won level's coins: a sum the file takes in SQL.
                if (i % 4 == 3) {
                    key = "TotalScore";
                    v = s.addInt(key, 100, 0, INT32_MAX);
                } else {
                    s.setInt(key, v);
                }
                if (s.waitingWrites() == 0) {
                    std::string line = key + " " + std::to_string(v) + "\n";
                    if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
                }
                if (w && i % 3 == 0) {
                    w->loadScene(names[(i / 3) % 4]);
                    w->step(0);
                }
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000 + 200));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            out.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        std::istringstream lines(out);
        std::string key;
        int v = 0, last = next;
        while (lines >> key >> v) {
            committed[key] = v;
            if (key != "TotalScore") last = std::max(last, v);
        }
        next = last + 1;  // values only grow, so an old one is told from the newest
        PrefStore s(file);
        for (auto& [k, want] : committed)
            ASSERT_GE(s.getInt(k), want) << "round " << round << " key " << k;
        ASSERT_TRUE(damagedCopies().empty()) << "round " << round;
    }
    EXPECT_FALSE(committed.empty());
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
    EXPECT_EQ("", Prefs::getString("PlayerName"));
    Prefs::deleteAll();
}

}  // namespace
}  // namespace mw
