// What a player buys and finds stays theirs: the program itself, headless, played over two
// starts on one install.

#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kExploreRoutesScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/explore/";

class ExploreRoutes : public ::testing::Test {
  protected:
    TempDir data;

    void play(const std::string& script, int seconds = 200) {
        const ProgramRun run = runGameHeadless(
            data.path.string(),
            {"--script", kExploreRoutesScripts + script, "--seconds", std::to_string(seconds)});
        ASSERT_EQ(run.code, 0) << script << "\n" << run.output;
        EXPECT_NE(run.output.find("script passed"), std::string::npos) << script << "\n" << run.output;
    }
};

TEST_F(ExploreRoutes, ASkinAndCapBoughtAndWornAreStillWornAfterARestart) {
    play("wardrobe-buy.json");
    play("wardrobe-after-restart.json");
}

// Every shell can be got to by the gull's own controls, and the last one pays the bonus.
TEST_F(ExploreRoutes, EveryShellIsReachedInFlightAndAllThirtyPayTheBonus) {
    play("all-shells.json", 4000);
}

TEST_F(ExploreRoutes, ShellsFoundStayCountedAndTheFlightBonusPaysOnceADay) {
    play("shells-first-flight.json");
    play("shells-after-restart.json");
}

}  // namespace
}  // namespace mw::test
