// The saved game through the real program: one copy per data folder, writes the disk will not
// take are told on screen and kept until it does, and odd data folders neither hang nor crash.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "support/SmallDisk.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One run of the program in the background; its output goes to a file the test can read.
class Child {
  public:
    // `env` goes before the program, e.g. "ASAN_OPTIONS=detect_leaks=0" for a run that renders.
    explicit Child(const std::string& args, const std::string& env = "") {
        cmd_ = env + " exec " + std::string(MW_BINARY) + " " + args + " >\"" + log_.string() + "\" 2>&1";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", cmd_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Child() { killNow(); }
    // Ends it as a crash or a power cut would.
    void killNow() {
        if (pid_ > 0 && code_ == -2) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            code_ = -1;
        }
    }
    std::string output() const { return readAll(log_); }
    // Waits up to `limit` for a line of output; false when it never came.
    bool waitFor(const std::string& text, std::chrono::milliseconds limit = 20s) const {
        for (auto until = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < until;) {
            if (output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    int wait() {
        int status = 0;
        if (code_ == -2)
            code_ = waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }

  private:
    TempDir dir_;
    fs::path log_ = dir_.path / "out.txt";
    std::string cmd_;
    pid_t pid_ = -1;
    int code_ = -2;
};

class SavesRoute : public ::testing::Test {
  protected:
    SavesRoute() {
        content.write("scenes/Nest.json", R"({"objects": []})");
        content.write("build.json", R"({"scenes": ["Nest"]})");
    }
    // A headless run on `dataDir` playing `steps` (a JSON list).
    std::string args(const fs::path& dataDir, const std::string& steps, const std::string& more = "") {
        static int n = 0;
        fs::path script = out.path / ("script" + std::to_string(n++) + ".json");
        out.write(script.filename().string(), steps);
        return "--headless --content \"" + content.path.string() + "\" --data-dir \"" + dataDir.string() +
               "\" --script \"" + script.string() + "\" " + more;
    }
    int play(const fs::path& dataDir, const std::string& steps, std::string* output = nullptr) {
        Child r(args(dataDir, steps));
        int code = r.wait();
        if (output) *output = r.output();
        return code;
    }
    TempDir content, out, data;
};

// Waits for a game-time timeout that real time ends first: the run goes as fast as it can.
const char* kUntilSavedAgain = R"({"waitLog": "Your progress is being saved again", "timeout": 1e7})";

// True once some process holds the data folder's lock.
bool lockHeld(const fs::path& dataDir) {
    int fd = ::open((dataDir / "marlowind.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST_F(SavesRoute, ASecondCopyOnTheSameSavesSaysSoAndLeavesThemAlone) {
    Child first(args(data.path, R"([{"setPref": "TotalScore", "int": 100},
                                  {"waitLog": "never said", "timeout": 1e9}])"));
    for (int i = 0; i < 2000 && !lockHeld(data.path); ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(lockHeld(data.path)) << first.output();

    Child second(args(data.path, R"([{"setPref": "TotalScore", "int": 999}])",
                      "--screenshot \"" + (out.path / "second.png").string() + "\""),
                 // The GL driver keeps allocations LeakSanitizer can't see freed, as in the window tests.
                 "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(3, second.wait()) << second.output();
    EXPECT_NE(second.output().find("Marlowind is already running with this saved game"), std::string::npos)
        << second.output();
    EXPECT_TRUE(fs::exists(out.path / "second.png"));  // the notice, drawn on its own screen

    // The lock goes with the process, however it ends.
    first.killNow();
    std::string output;
    EXPECT_EQ(0, play(data.path, R"([{"expectPref": "TotalScore", "int": 100}])", &output)) << output;
}

// chattr +i / -i. Needs CAP_LINUX_IMMUTABLE and a file system that keeps the flag; `why` says
// what was missing.
bool setImmutable(const fs::path& file, bool on, std::string& why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    int flags = 0;
    ok = ok && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (!ok) why = std::string("cannot make a file immutable here: ") + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return ok;
}

// Something keeps the disk from taking writes: another program's lock on the store, a full or
// read-only disk, or a save file made immutable. The player is told with the reason, writes
// wait and reach the file once it is gone, and then the player is told that too. Left in place
// to the end, the run fails and says so.
struct Blocker {
    enum Kind { Lock, FullDisk, ReadOnlyDisk, Immutable };
    const char* name;
    const char* reason;
    Kind kind;
};

class BlockedSaves : public SavesRoute, public ::testing::WithParamInterface<Blocker> {
  protected:
    void SetUp() override {
        const auto kind = GetParam().kind;
        if (kind == Blocker::FullDisk || kind == Blocker::ReadOnlyDisk) {
            disk = std::make_unique<SmallDisk>(1 << 20);
            if (!disk->mounted()) GTEST_SKIP() << disk->why();
            dir = disk->path() / "data";
        } else {
            dir = data.path / "data";
        }
        std::string output;
        ASSERT_EQ(0, play(dir, R"([{"setPref": "Coins", "int": 5}])", &output)) << output;
        std::string why;
        if (kind == Blocker::Immutable && !(setImmutable(dir / "prefs.sqlite", true, why) &&
                                            setImmutable(dir / "prefs.sqlite", false, why)))
            GTEST_SKIP() << why;
    }
    void block() {
        std::string why;
        if (GetParam().kind == Blocker::FullDisk) {
            disk->fill();
        } else if (GetParam().kind == Blocker::ReadOnlyDisk) {
            ASSERT_TRUE(disk->setReadOnly(true));
        } else if (GetParam().kind == Blocker::Immutable) {
            ASSERT_TRUE(immutable = setImmutable(dir / "prefs.sqlite", true, why)) << why;
        } else {
            ASSERT_EQ(SQLITE_OK, sqlite3_open((dir / "prefs.sqlite").c_str(), &holder));
            ASSERT_EQ(SQLITE_OK, sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        }
    }
    void unblock() {
        if (disk && GetParam().kind == Blocker::FullDisk) disk->free();
        if (disk && GetParam().kind == Blocker::ReadOnlyDisk) disk->setReadOnly(false);
        std::string why;
        if (immutable) immutable = !setImmutable(dir / "prefs.sqlite", false, why);
        if (holder) {
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
            holder = nullptr;
        }
    }
    void TearDown() override { unblock(); }
    std::unique_ptr<SmallDisk> disk;
    sqlite3* holder = nullptr;
    bool immutable = false;
    fs::path dir;
};

const std::string kWrites = R"({"setPref": "Coins", "int": 150}, {"setPref": "Quest", "int": 3},
                               {"setPref": "PlayerName", "string": ")" +
                            std::string(3000, 'g') + R"("})";

TEST_P(BlockedSaves, ThePlayerIsToldAndTheWritesLandOnceTheDiskTakesThem) {
    block();
    Child r(args(dir, "[" + kWrites + ", " + kUntilSavedAgain + "]",
                 "--dump \"" + (out.path / "dump.json").string() + "\""));
    const std::string told = std::string("Your progress can't be saved right now: ") + GetParam().reason;
    ASSERT_TRUE(r.waitFor(told)) << r.output();
    std::this_thread::sleep_for(300ms);
    unblock();
    ASSERT_EQ(0, r.wait()) << r.output();
    EXPECT_NE(r.output().find("Your progress is being saved again."), std::string::npos) << r.output();
    std::string output;
    EXPECT_EQ(
        0,
        play(dir,
             "[" + std::string(R"({"expectPref": "Coins", "int": 150}, {"expectPref": "Quest", "int": 3})") +
                 "]",
             &output))
        << output;
}

TEST_P(BlockedSaves, ARunThatEndsWithWritesUnsavedSaysSoOnScreenAndFails) {
    block();
    Child r(args(dir, "[" + kWrites + R"(, {"wait": 1}])",
                 "--dump \"" + (out.path / "dump.json").string() + "\""));
    EXPECT_EQ(4, r.wait()) << r.output();
    const std::string told = std::string("Your progress can't be saved right now: ") + GetParam().reason;
    EXPECT_NE(r.output().find(told + "; 3 change(s) were not saved"), std::string::npos) << r.output();
    // On screen: the notice is in the scene the player was looking at.
    Json dump = Json::parse(readAll(out.path / "dump.json"));
    std::string shown;
    for (const Json& o : dump["objects"])
        if (o["name"] == "SaveNotice")
            for (const Json& c : o["components"])
                if (c["type"] == "SaveNotice") shown = c["message"];
    EXPECT_EQ(shown.rfind(told, 0), 0u) << shown;
    unblock();
    std::string output;
    EXPECT_EQ(0, play(dir, R"([{"expectPref": "Coins", "int": 5}])", &output))
        << output;  // the old value, whole
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BlockedSaves,
    ::testing::Values(Blocker{"LockHeldByAnotherProgram", "another program is using the save file",
                              Blocker::Lock},
                      Blocker{"FullDisk", "the disk is full", Blocker::FullDisk},
                      Blocker{"ReadOnlyDisk", "the disk is read-only", Blocker::ReadOnlyDisk},
                      Blocker{"ImmutableSaveFile", "the save file is read-only", Blocker::Immutable}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SavesRoute, ASpecialFileWhereTheSavesBelongNeitherHangsNorLosesWrites) {
    ASSERT_EQ(0, mkfifo((data.path / "prefs.sqlite").c_str(), 0600));
    std::string output;
    // `timeout` turns the old hang into a failure instead of a stuck suite.
    Child r(args(data.path, R"([{"setPref": "Quest", "int": 2}])"));
    auto start = std::chrono::steady_clock::now();
    int code = r.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(0, code) << r.output();
    EXPECT_NE(r.output().find("not a regular file but a FIFO"), std::string::npos) << r.output();
    EXPECT_EQ(0, play(data.path, R"([{"expectPref": "Quest", "int": 2}])", &output)) << output;
}

TEST_F(SavesRoute, ADataFolderWhoseNameIsNotUtf8SharesAPhotoAndKeepsTheSaves) {
    // A Latin-1 home such as /home/jörg: the outbox line used to throw and abort the game.
    const fs::path home = data.path / "j\xf6rg";
    const fs::path pictures = home / "Pictures";
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 XDG_PICTURES_DIR=\"" + pictures.string() + "\" " + MW_BINARY +
        " --headless --content \"" + MW_SOURCE_CONTENT_DIR + "\" --data-dir \"" + (home / "data").string() +
        "\" --script \"" + MW_SOURCE_CONTENT_DIR +
        "/../tests/e2e/funmode/photo-share.json\" --seconds 30 --window 800x450 --screenshot \"" +
        (out.path / "last.png").string() + "\" --dump \"" + (out.path / "dump.json").string() + "\" >\"" +
        (out.path / "log.txt").string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(out.path / "log.txt");
    const Json line = Json::parse(readAll(home / "data" / "outbox.jsonl"));
    const std::string stream = line["stream"];
    EXPECT_NE(stream.find("/j%F6rg/data/"), std::string::npos) << stream;  // every byte kept, escaped
    size_t copies = 0;
    for (auto& e : fs::directory_iterator(pictures / "Marlowind"))
        copies += e.path().extension() == ".png";
    EXPECT_EQ(1u, copies);
    EXPECT_TRUE(fs::exists(home / "data" / "prefs.sqlite"));
    EXPECT_FALSE(Json::parse(readAll(out.path / "dump.json")).empty());
}

}  // namespace
}  // namespace mw::test
