// The objective levels played by the program itself: each route walks or flies the gull by the
// controls from its level's start, through the real play scene, world and level zones.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kRoutes = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/objectives/";

class LevelRoutes : public ::testing::Test {
  protected:
    TempDir data, out;

    int run(const std::vector<std::string>& args, std::string& output) {
        const ProgramRun r = runGameHeadless(data.path.string(), args);
        output = r.output;
        return r.code;
    }

    // Straight into the play scene at `level` with the tutorial done, then the route.
    void play(int level, const std::string& route) {
        const std::string prefs = (out.path / "prefs.json").string();
        std::ofstream(prefs) << R"([{"setPref": "Tutorial", "int": 1}, {"setPref": "Quest", "int": )" << level
                             << R"(}, {"quit": true}])";
        std::string output;
        ASSERT_EQ(run({"--scene", "Logo", "--script", prefs}, output), 0) << output;
        ASSERT_EQ(run({"--scene", "MainScene", "--seconds", "300", "--script", kRoutes + route}, output), 0)
            << route << "\n"
            << output;
        EXPECT_NE(output.find("script passed"), std::string::npos) << route << "\n" << output;
    }
};

// One test per level: each run stays well inside the test time limit under the sanitizers.
TEST_F(LevelRoutes, LevelZeroWormsOnFoot) {
    play(0, "level0-worms.json");
}
TEST_F(LevelRoutes, LevelFourBalloonsFlown) {
    play(4, "level4-balloons.json");
}
TEST_F(LevelRoutes, LevelThirteenShellToTheMate) {
    play(13, "level13-shell.json");
}
TEST_F(LevelRoutes, LevelFourteenCrabs) {
    play(14, "level14-crabs.json");
}
TEST_F(LevelRoutes, LevelFifteenBottlesAndGlasses) {
    play(15, "level15-bottles.json");
}
TEST_F(LevelRoutes, LevelSeventeenLitterInTheBin) {
    play(17, "level17-litter.json");
}
TEST_F(LevelRoutes, LevelEighteenHomeToTheNest) {
    play(18, "level18-home.json");
}
TEST_F(LevelRoutes, LevelNineteenPastTheNets) {
    play(19, "level19-nets.json");
}

TEST_F(LevelRoutes, ANetCatchesTheGullAndLosesLevelNineteen) {
    play(19, "level19-caught.json");
}

}  // namespace
}  // namespace mw::test
