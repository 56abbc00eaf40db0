/*
 * Checks where the application keeps its data, how files are replaced, and the quit and
 * orientation settings. The data folder override, the quit flag and the orientation are static
 * state shared between tests, so tests reset or restore what they change. EnvGuard does the same
 * for environment variables, and TempDir gives each file test its own folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/device/Application.h"
#include "support/TestWorld.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::readAll;

// Sets or clears an environment variable for one scope.
class EnvGuard {
  public:
    // The old value is copied into a string because the pointer from getenv may become invalid
    // once the variable changes. The name is kept as a bare pointer, so it must outlive the guard;
    // callers pass literals. A null value means unset.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        // The optional keeps a variable that was unset apart from one that was set but empty, so
        // each goes back to what it was.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ApplicationTest, DataFolderDefaultsToXdgThenHomeAndIsCreated) {
    test::TempDir tmp;
    const std::string xdg = (tmp.path / "xdg").string();
    const std::string home = (tmp.path / "home").string();
    struct Case {
        const char* name;
        const char* xdg;
        fs::path expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path; unset, empty and relative values
    // fall back to the folder under HOME.
    const std::vector<Case> cases = {
        {"xdg", xdg.c_str(), tmp.path / "xdg" / "marlowind"},
        {"no xdg", nullptr, tmp.path / "home" / ".local" / "share" / "marlowind"},
        {"empty xdg", "", tmp.path / "home" / ".local" / "share" / "marlowind"},
        {"relative xdg is ignored", "rel/data", tmp.path / "home" / ".local" / "share" / "marlowind"},
    };
    // Clears the override, which would otherwise win over the environment.
    Application::setDataDir({});
    for (const auto& c : cases) {
        EnvGuard h("HOME", home.c_str());
        EnvGuard x("XDG_DATA_HOME", c.xdg);
        // Several rows expect the same folder, so leftovers are removed first. Otherwise the
        // directory check could pass on a folder made by an earlier row.
        fs::remove_all(tmp.path / "xdg");
        fs::remove_all(tmp.path / "home");
        EXPECT_EQ(c.expected, Application::persistentDataPath()) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

TEST(ApplicationTest, DataDirOverrideIsUsedAndCreatedOnDemand) {
    test::TempDir tmp;
    test::TempDir xdg;
    EnvGuard x("XDG_DATA_HOME", xdg.path.c_str());
    const fs::path custom = tmp.path / "a" / "b";
    Application::setDataDir(custom);
    // Setting the override creates nothing; the folder and its missing parent appear when the path
    // is asked for.
    EXPECT_FALSE(fs::exists(custom));
    EXPECT_EQ(custom, Application::persistentDataPath());
    EXPECT_TRUE(fs::is_directory(custom));
    Application::setDataDir({});
    EXPECT_EQ(xdg.path / "marlowind", Application::persistentDataPath());
}

TEST(ApplicationTest, WriteFileSafeReplacesContentAndLeavesNoTempFile) {
    test::TempDir tmp;
    // The folder in between does not exist yet, so the first write has to create it.
    const fs::path file = tmp.path / "SeagullGameScreenShot" / "SeagullScreenShot.png";
    std::string error;
    ASSERT_TRUE(Application::writeFileSafe(file, "old bytes", &error)) << error;
    EXPECT_EQ("old bytes", readAll(file));
    // Since 31 is odd, i * 31 runs through all 256 byte values, zero included. Content cut at a
    // zero byte or altered as text would not match.
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31);
    ASSERT_TRUE(Application::writeFileSafe(file, big, &error)) << error;
    EXPECT_EQ(big, readAll(file));
    // Empty content is a valid write that leaves an empty file, not an error.
    ASSERT_TRUE(Application::writeFileSafe(file, "", &error)) << error;
    EXPECT_EQ("", readAll(file));
    EXPECT_EQ(std::vector<std::string>{"SeagullScreenShot.png"}, names(file.parent_path()));
}

TEST(ApplicationTest, WriteFileSafeFailsCleanlyWhereItCannotWrite) {
    test::TempDir tmp;
    // Tests may run as root, so the failures come from the folder layout, not permissions.
    tmp.write("blocker", "keep");
    std::string error;
    // blocker is a regular file, so it cannot serve as the parent folder of out.bin.
    EXPECT_FALSE(Application::writeFileSafe(tmp.path / "blocker" / "out.bin", "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ("keep", readAll(tmp.path / "blocker"));

    // The target is a folder: the temporary is written, then the rename fails.
    tmp.write("target/inside.txt", "inner");
    // Emptied so that the check after the next call cannot pass on the earlier message.
    error.clear();
    EXPECT_FALSE(Application::writeFileSafe(tmp.path / "target", "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ("inner", readAll(tmp.path / "target" / "inside.txt"));
    // A temporary left behind by the failed rename would show up as a third name.
    EXPECT_EQ((std::vector<std::string>{"blocker", "target"}), names(tmp.path));

    // An empty path must fail too, and null is accepted by callers that don't want the message.
    EXPECT_FALSE(Application::writeFileSafe(fs::path(), "data", nullptr));
}

TEST(ApplicationTest, QuitAndOrientationAreRecorded) {
    Application::resetQuit();
    EXPECT_FALSE(Application::quitRequested());
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::resetQuit();
    EXPECT_FALSE(Application::quitRequested());

    // Relies on the startup orientation, which is why the test puts LandscapeLeft back at its end.
    EXPECT_EQ(ScreenOrientation::LandscapeLeft, Application::orientation());
    Application::setOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(ScreenOrientation::Portrait, Application::orientation());
    Application::setOrientation(ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace mw
