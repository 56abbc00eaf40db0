/*
 * Checks the loading screen, which builds the play scene in the background, shows the progress on
 * a fill and a slider, and then gives way to the new scene. The fixture writes both scenes as
 * content files, and the tests step frame by frame while watching the scene name. One test follows
 * a load that succeeds, the other names a scene that does not exist.
 */
#include <gtest/gtest.h>

#include "flow/loadingscene.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class LoadingScreen : public WorldTest {
  protected:
    LoadingScreen() {
        content("scenes/Loading.json", R"({"objects": [
          {"name": "Loader", "components": [{"type": "loadingscene", "levelName": "MainScene",
             "loadobj": "Canvas/Bar", "loadingBarFiller": "Canvas/Bar/Fill", "Slider": "Canvas/Bar/Slider"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "RectTransform"}], "children": [
              {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fillMethod": "Horizontal"}]},
              {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]}]}]})");
        // Enough objects that the background build takes several frames.
        Json objects = Json::array();
        for (int i = 0; i < 12; ++i)
            objects.push_back({{"name", "Thing" + std::to_string(i)}});
        // Exists only in the play scene, so finding it proves that the scene's objects are really
        // there.
        objects.push_back({{"name", "Marker"}});
        content("scenes/MainScene.json", Json{{"objects", objects}}.dump());
        world.asyncBuildBudget = 3;
    }
};

TEST_F(LoadingScreen, LoadProgressDrivesTheBarUntilThePlaySceneTakesOver) {
    world.loadScene("Loading");
    frames(1);
    ASSERT_EQ(world.sceneName(), "Loading");
    auto* fill = obj("Canvas/Bar/Fill").getComponent<Image>();
    auto* slider = obj("Canvas/Bar/Slider").getComponent<Slider>();
    // The first comparison with the slider is made before another frame runs, so the fill needs a
    // known start.
    fill->setFillAmount(0);
    std::vector<float> seen;
    // The name is checked before each read, because the fill and slider belong to the loading
    // scene and go with it. The limit of 30 ends the loop if the switch never comes.
    for (int i = 0; i < 30 && world.sceneName() == "Loading"; ++i) {
        seen.push_back(slider->value());
        EXPECT_FLOAT_EQ(fill->fillAmount(), slider->value());
        frames(1);
    }
    EXPECT_EQ(world.sceneName(), "MainScene");
    EXPECT_NE(world.find("Marker"), nullptr);
    EXPECT_EQ(world.find("Loader"), nullptr);
    // The bar grew while the scene was built and reached full before the switch.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float v) { return v > 0.0f && v < 1.0f; }))
        << ::testing::PrintToString(seen);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(LoadingScreen, MissingSceneStaysWithoutClaimingCompletion) {
    // Replaces the fixture's loading scene with one that has neither a fill nor a slider, so the
    // loader also has to run without them.
    content("scenes/Loading.json", R"({"objects": [
      {"name": "Loader", "components": [{"type": "loadingscene", "levelName": "Nowhere", "loadobj": "Bar"}]},
      {"name": "Bar"}]})");
    world.loadScene("Loading");
    frames(10);
    EXPECT_EQ(world.sceneName(), "Loading");
    EXPECT_FALSE(logged("Loading complete"));
    EXPECT_TRUE(obj("Bar").activeSelf());
}

}  // namespace
}  // namespace mw::test
