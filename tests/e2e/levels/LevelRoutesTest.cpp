// Every level won and lost through the program itself, headless, each script on a fresh
// install of a returning player. One test per script, so CTest runs them side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kLevels = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/levels/";

class LevelRoute : public ::testing::TestWithParam<std::string> {
  protected:
    TempDir data, out;
};

TEST_P(LevelRoute, PlaysThrough) {
    const std::string script = GetParam() + ".json";
    const ProgramRun run =
        runGameHeadless(data.path.string(), {"--script", kLevels + script, "--seconds", "1500"});
    const std::string& output = run.output;
    ASSERT_EQ(run.code, 0) << script << "\n" << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << script << "\n" << output;
}

// Every script beside this file (the shared steps under common/ are not scripts of their own).
std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(kLevels))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string scriptName(const ::testing::TestParamInfo<std::string>& p) {
    std::string n = p.param;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRoute, ::testing::ValuesIn(scripts()), scriptName);

}  // namespace
}  // namespace mw::test
