// The play scene driven by the program itself from its scripts, headless at the fixed frame
// time: the same run gives the same result on every machine.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Reflect.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kPlayScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/";

class PlayRoutes : public ::testing::Test {
  protected:
    TempDir data, out;

    // Runs one script on this install; passes when the program says so.
    void play(const std::string& script, int seconds = 600, const std::string& dump = "",
              const EnvChanges& env = {}) {
        std::vector<std::string> args{"--script", kPlayScripts + script, "--seconds",
                                      std::to_string(seconds)};
        if (!dump.empty()) args.insert(args.end(), {"--dump", dump});
        const ProgramRun run = runGameHeadless(data.path.string(), args, env);
        const std::string& output = run.output;
        ASSERT_EQ(run.code, 0) << script << "\n" << output;
        EXPECT_NE(output.find("script passed"), std::string::npos) << script << "\n" << output;
    }

    // The text of a Text component in a dump, by object path.
    static std::string textAt(const Json& objects, const std::string& path) {
        const auto slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (const Json& o : objects) {
            if (o.value("name", "") != head) continue;
            if (slash == std::string::npos) {
                for (const Json& c : o["components"])
                    if (c.value("type", "") == "Text") return c.value("text", "");
                return "";
            }
            if (o.contains("children")) return textAt(o["children"], path.substr(slash + 1));
        }
        return "(missing)";
    }
};

TEST_F(PlayRoutes, FirstWinThenATimeOutRestartAndHome) {
    play("play/level0-first-win.json", 200);
    play("play/level0-timeout.json", 900);
}

TEST_F(PlayRoutes, AGamepadPlaysFromAFreshInstallToTheFirstWin) {
    // SDL's controller support loads the system's device libraries (udev), whose allocations
    // LeakSanitizer can't see freed; the game's own code runs leak-checked in the other routes.
    play("play/gamepad-level0.json", 200, "", {{"ASAN_OPTIONS", "detect_leaks=0"}});
}

TEST_F(PlayRoutes, FreeModeFromTheWardrobeHasNoCountdownAndHomeWritesItsLevel) {
    play("play/level0-first-win.json", 200);
    play("play/free-mode.json", 300);
}

TEST_F(PlayRoutes, BalloonsFlownThenTheBeachBottlesRunTheCountPanelToTen) {
    play("play/level0-first-win.json", 200);
    const std::string dump = (out.path / "dump.json").string();
    play("play/level4-level15.json", 600, dump);
    const Json scene = Json::parse(readAll(dump), nullptr, false);
    ASSERT_TRUE(scene.is_object());
    EXPECT_EQ(textAt(scene["objects"], "Canvas/CountPanel/CountObject_Text"), "10");
    EXPECT_EQ(textAt(scene["objects"], "Canvas/CountPanel/TotalObject_Text"), "10");
}

TEST_F(PlayRoutes, CoinsAndTheFerryLeadFromLevelTwelveToThirteen) {
    play("play/level0-first-win.json", 200);
    play("play/level12-ferry.json", 300);
}

}  // namespace
}  // namespace mw::test
