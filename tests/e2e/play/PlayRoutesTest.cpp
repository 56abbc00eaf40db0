// The play scene driven by the program itself from its scripts, headless at the fixed frame
// time: the same run gives the same result on every machine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/";

class PlayRoutes : public ::testing::Test {
  protected:
    TempDir data, out;

    // Runs one script on this install; passes when the program says so.
    void play(const std::string& script, int seconds = 600) {
        const std::string log = (out.path / "out.txt").string();
        const std::string cmd = std::string(MW_BINARY) + " --headless --content \"" + MW_SOURCE_CONTENT_DIR +
                                "\" --data-dir \"" + data.path.string() + "\" --script \"" + kScripts +
                                script + "\" --seconds " + std::to_string(seconds) + " >\"" + log + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string output = readAll(log);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << "\n" << output;
        EXPECT_NE(output.find("script passed"), std::string::npos) << script << "\n" << output;
    }
};

TEST_F(PlayRoutes, FirstWinThenATimeOutRestartAndHome) {
    play("first-install.json");
    play("play/level0-first-win.json", 200);
    play("play/level0-timeout.json", 900);
}

TEST_F(PlayRoutes, FreeModeFromTheWardrobeHasNoCountdownAndHomeWritesItsLevel) {
    play("first-install.json");
    play("play/level0-first-win.json", 200);
    play("play/free-mode.json", 300);
}

TEST_F(PlayRoutes, CoinsAndTheFerryLeadFromLevelTwelveToThirteen) {
    play("first-install.json");
    play("play/level0-first-win.json", 200);
    play("play/level12-ferry.json", 300);
}

}  // namespace
}  // namespace mw::test
