/*
 * Checks how the program reads a window size and the list of scenes in a build.
 */
#include <gtest/gtest.h>

#include "app/Program.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

TEST(ProgramOptions, WindowSizeIsWidthByHeightWithinBounds) {
    // Each side may be 320 to 8192, both ends included, so 319 and 8193 are the first values
    // refused. The whole text must match: spaces, a unit or a missing side are errors.
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"2340x1080", true, 2340, 1080},
        {"1024X768", true, 1024, 768},
        {"320x320", true, 320, 320},
        {"8192x8192", true, 8192, 8192},
        {"319x720", false, 0, 0},
        {"1280x8193", false, 0, 0},
        {"0x0", false, 0, 0},
        {"-1280x720", false, 0, 0},
        {"1280", false, 0, 0},
        {"1280x", false, 0, 0},
        {"x720", false, 0, 0},
        {"1280x720px", false, 0, 0},
        {"1280 x 720", false, 0, 0},
        {"", false, 0, 0},
        {"99999999999x720", false, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 7 is not a size the parser accepts, so a value written on failure would show.
        int w = 7, h = 7;
        std::string err;
        EXPECT_EQ(parseWindowSize(c.text, w, h, err), c.ok);
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        } else {
            EXPECT_EQ(w, 7) << "a bad size leaves the old one";
            EXPECT_FALSE(err.empty());
        }
    }
}

TEST(ProgramOptions, BuildScenesAreTheBuildListInOrder) {
    TempDir content;
    // A folder without build.json gives an empty list, not an error.
    EXPECT_TRUE(buildScenes(content.path).empty());
    content.write("build.json", R"({"scenes": ["Logo", "Class Selection", 3, "MainScene"]})");
    // The entry 3 is not a string and is skipped, and the others keep their order.
    EXPECT_EQ(buildScenes(content.path), (std::vector<std::string>{"Logo", "Class Selection", "MainScene"}));
}

}  // namespace
}  // namespace mw::test
