// The program itself, headless: which track the music source plays in the menu, the fun mode
// by day and night, a level of each region and back in the menu (tests/e2e/audio/music-route.json).

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestWorld.h"

namespace mw::test {
namespace {

TEST(MusicRoute, EachPlaceHasItsTrack) {
    TempDir data, out;
    const std::string log = (out.path / "out.txt").string();
    const std::string cmd = std::string(MW_BINARY) + " --headless --content \"" + MW_SOURCE_CONTENT_DIR +
                            "\" --data-dir \"" + data.path.string() + "\" --script \"" +
                            MW_SOURCE_CONTENT_DIR +
                            "/../tests/e2e/audio/music-route.json\" --seconds 300 >\"" + log + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string output = readAll(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

}  // namespace
}  // namespace mw::test
