#include <gtest/gtest.h>

#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Scene B: a canvas with a box always there and a panel that starts hidden.
const char* kA = R"({"objects": [{"name": "Only"}]})";
const char* kB = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Box", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Panel", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})";

class SceneFade : public WorldTest {
  protected:
    SceneFade() {
        content("scenes/A.json", kA);
        content("scenes/B.json", kB);
    }
    float appearOf(const std::string& path) {
        const Graphic* g = obj(path).getComponent<Graphic>();
        for (const UiDrawItem& it : world.service<UiSystem>().drawList())
            if (it.graphic == g) return it.appear;
        ADD_FAILURE() << path << " is not drawn";
        return -1;
    }
};

// The cover only overlays the new scene: the switch comes at the end of the frame that asked
// for it, as it always did, and the cover runs out in a quarter second of real time even with
// the game paused.
TEST_F(SceneFade, CoversANewSceneForAQuarterSecondWithoutHoldingTheSwitchBack) {
    auto& ui = world.service<UiSystem>();
    world.loadScene("A");
    frames(1);
    ASSERT_EQ(world.sceneName(), "A");
    seconds(0.3);
    EXPECT_EQ(ui.sceneFade(), 0.0f);

    world.setTimeScale(0);
    world.loadScene("B");
    frames(1);
    EXPECT_EQ(world.sceneName(), "B");
    frames(1);
    EXPECT_GT(ui.sceneFade(), 0.9f);
    seconds(0.12);
    EXPECT_GT(ui.sceneFade(), 0.1f);
    EXPECT_LT(ui.sceneFade(), 0.9f);
    seconds(0.14);
    EXPECT_EQ(ui.sceneFade(), 0.0f);

    // A scene built from text by a tool or test gets no cover.
    ASSERT_TRUE(world.loadSceneFromText(kA, "text"));
    frames(1);
    EXPECT_EQ(ui.sceneFade(), 0.0f);
}

// What a scene starts with is simply there (the cover hides it coming in); a panel shown later
// comes in over a fifth of a second.
TEST_F(SceneFade, PanelsShownLaterComeInWhileTheSceneStartsComplete) {
    world.loadScene("B");
    frames(2);
    EXPECT_EQ(appearOf("Canvas/Box"), 1.0f);
    obj("Canvas/Panel").setActive(true);
    frames(1);
    EXPECT_LT(appearOf("Canvas/Panel"), 0.2f);
    EXPECT_EQ(appearOf("Canvas/Box"), 1.0f);
    seconds(0.1);
    EXPECT_GT(appearOf("Canvas/Panel"), 0.3f);
    EXPECT_LT(appearOf("Canvas/Panel"), 0.8f);
    seconds(0.15);
    EXPECT_EQ(appearOf("Canvas/Panel"), 1.0f);
}

}  // namespace
}  // namespace mw::test
