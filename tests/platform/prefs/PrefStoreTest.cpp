#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"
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
        for (const auto& l : logsink::lines())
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

TEST_F(PrefStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    std::ofstream(file, std::ios::binary).flush();
    PrefStore s(file);
    s.setInt("a", 1);
    EXPECT_EQ(0u, errors());
    EXPECT_TRUE(damagedCopies().empty());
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
