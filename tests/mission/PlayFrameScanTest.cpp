// A frame of play searches no scene: every system and game component that looks things up
// each frame keeps a registry or a reference, so a busy level costs what happens in it.

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/ui/Ui.h"
#include "seagull/flying.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class PlayFrameScans : public WorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayFrameScans, FlyingWithTheStickHeldSearchesNothing) {
    world.contentDir = MW_SOURCE_CONTENT_DIR;
    prefs.setInt("Tutorial", 1);
    prefs.setInt("Quest", GetParam());
    world.loadScene("MainScene");
    frames(2);
    ASSERT_EQ(world.sceneName(), "MainScene");
    // Past the start box and up in the air: what a level's moments look up is done by then.
    seconds(0.5);
    ui::click(world, "Canvas/infoBox/infoBoxOk");
    auto* gull = world.findObjectOfType<flying>();
    ASSERT_NE(gull, nullptr);
    gull->flyingin();
    seconds(1);

    std::string error;
    auto script = Script::parse(R"([{"joystick": [0.3, 1], "seconds": 2}])", "scan.json", error);
    ASSERT_TRUE(script) << error;
    const uint64_t before = world.scans();
    int played = 0;
    for (; played < 180 && script->tick(world) == Script::Status::Running; ++played)
        frames(1);
    EXPECT_GE(played, 100) << script->error();
    EXPECT_EQ(world.scans() - before, 0u) << "scene searches in " << played << " frames of flight";
}

// The busiest career levels: the bottles and glasses of 15, the crowd of 9, the worms of 0.
INSTANTIATE_TEST_SUITE_P(Levels, PlayFrameScans, ::testing::Values(0, 9, 15));

}  // namespace
}  // namespace mw::test
