// The first-install road played by the program itself from its scripts, then a second start
// of the same install.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Reflect.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

struct RunResult {
    int code;
    std::string output;
};

const std::string kScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/";

class FirstInstallRoute : public ::testing::Test {
  protected:
    TempDir data, out;

    RunResult play(const std::string& script) {
        const ProgramRun r = runGameHeadless(data.path.string(), {"--script", script, "--seconds", "120"});
        return {r.code, r.output};
    }

    static Json readScript(const std::string& name) {
        std::ifstream in(kScripts + name);
        std::stringstream ss;
        ss << in.rdbuf();
        Json steps = Json::parse(ss.str(), nullptr, false, true);
        EXPECT_TRUE(steps.is_array()) << name;
        return steps;
    }
    std::string writeScript(const std::string& name, const Json& steps) {
        const auto path = out.path / name;
        std::ofstream(path) << steps.dump(1);
        return path.string();
    }
};

TEST_F(FirstInstallRoute, FreshInstallReachesLevelZeroAndTheSecondStartSkipsTheOneTimePanels) {
    RunResult first = play(kScripts + "first-install.json");
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find("script passed"), std::string::npos) << first.output;

    RunResult second = play(kScripts + "second-start.json");
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_NE(second.output.find("script passed"), std::string::npos) << second.output;
}

// A broken step stops the run, fails it and names itself; the one-time panels of the first
// start stay gone, and the map of a fresh career still refuses level 1.
TEST_F(FirstInstallRoute, ABrokenStepFailsTheRunAndIsNamed) {
    ASSERT_EQ(play(kScripts + "first-install.json").code, 0);

    struct Case {
        const char* name;
        std::string stepText;  // the step to change, as the failure message quotes it
        Json replacement;
        std::string says;
    } cases[] = {
        {"wrong name",
         R"({"expectPref":"PlayerName","string":"Gull"})",
         {{"expectPref", "PlayerName"}, {"string", "Player"}},
         R"("PlayerName" is "Gull")"},
        {"locked level",
         R"({"click":"Canvas/Nest/Buttons/Level0"})",
         {{"click", "Canvas/Nest/Buttons/Level1"}},
         R"(cannot click "Canvas/Nest/Buttons/Level1")"},
        {"policy again",
         R"({"active":false,"expectActive":"PolicyCanvas"})",
         {{"expectActive", "PolicyCanvas"}, {"active", true}},
         "object is inactive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json steps = readScript("second-start.json");
        size_t at = steps.size();
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].dump() == c.stepText) at = i;  // the last one: the name check comes twice
        ASSERT_LT(at, steps.size()) << c.stepText;
        steps[at] = c.replacement;
        const std::string script = writeScript(std::string("broken-") + std::to_string(at) + ".json", steps);

        RunResult r = play(script);
        EXPECT_EQ(r.code, 1) << r.output;
        const std::string named =
            "step " + std::to_string(at + 1) + " " + c.replacement.dump() + ": " + c.says;
        EXPECT_NE(r.output.find(named), std::string::npos) << named << "\n" << r.output;
        EXPECT_EQ(r.output.find("script passed"), std::string::npos);
    }
}

// Play stays switched off until a mode is picked, so no road reaches a map with no mode; the
// mode picked last is the map that opens.
TEST_F(FirstInstallRoute, PlayWaitsForAModeAndTheChosenModeOpensItsMap) {
    RunResult chosen = play(kScripts + "mode-choice.json");
    ASSERT_EQ(chosen.code, 0) << chosen.output;

    // The same road with no mode picked stops at Play.
    Json steps = readScript("mode-choice.json");
    Json none = Json::array();
    for (const Json& s : steps)
        if (s.value("click", "") != "MainCanvas/Beach" && s.value("click", "") != "MainCanvas/Sea" &&
            !s.contains("expectActive"))
            none.push_back(s);
    RunResult r = play(writeScript("no-mode.json", none));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(R"({"click":"MainCanvas/Play"}: )"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("not interactable"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace mw::test
