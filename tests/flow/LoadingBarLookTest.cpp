/*
 * Checks the drawn loading bar that trails the loader's real fill. The scene has two fills: the
 * test sets the source by hand, and the LoadingBarLook component moves the shown one, the gull and
 * the tip in answer. Values are sampled after each frame, so both the course of the movement and
 * its end can be judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "flow/LoadingBarLook.h"
#include "platform/render/Texture.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The drawn bar over a loader's fill that the test moves by hand.
class LoadingBar : public WorldTest {
  protected:
    LoadingBar() {
        const std::string png = image::encodePng(1, 1, 4, std::vector<uint8_t>{255, 255, 255, 255}.data());
        for (const char* f : {"sprites/up.png", "sprites/down.png"})
            content(f, png);
        // No loader is in this scene, so the source fill changes only when a test sets it. The
        // gull's anchors begin at the bar's left end.
        load(R"({"objects": [
          {"name": "Look", "components": [{"type": "LoadingBarLook", "source": "Canvas/Bar/Fill",
             "fill": "Canvas/Bar/Shown", "rider": "Canvas/Bar/Gull", "flaps": ["sprites/up.png", "sprites/down.png"],
             "tip": "Canvas/Tip", "tips": ["first tip", "second tip"]}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [1000, 50]}], "children": [
              {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Shown", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Gull", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5]},
                {"type": "Image"}]}]},
            {"name": "Tip", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
        // These point into components of the loaded scene, so they hold only while that scene
        // stays loaded.
        source = obj("Canvas/Bar/Fill").getComponent<Image>();
        shown = obj("Canvas/Bar/Shown").getComponent<Image>();
        gull = obj("Canvas/Bar/Gull").getComponent<RectTransform>();
    }
    Image* source = nullptr;
    Image* shown = nullptr;
    RectTransform* gull = nullptr;
};

TEST_F(LoadingBar, AJumpToFullIsDrawnAsASmoothFillWithTheGullOnItsEdge) {
    source->setFillAmount(0);
    frames(1);
    EXPECT_FLOAT_EQ(shown->fillAmount(), 0.0f);
    // Either of the two tips will do, so only an empty text fails.
    EXPECT_FALSE(obj("Canvas/Tip").getComponent<Text>()->text.empty());

    // The loader's fill jumps to full in one step; the drawn one takes a while to follow.
    source->setFillAmount(1);
    std::vector<float> seen;
    std::set<std::string> wings;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        seen.push_back(shown->fillAmount());
        EXPECT_FLOAT_EQ(gull->anchorMin.x, shown->fillAmount()) << i;
        wings.insert(obj("Canvas/Bar/Gull").getComponent<Image>()->sprite->name);
    }
    EXPECT_LT(seen.front(), 0.1f);
    // The fill may pause but must never step back while the source stays full.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float v) { return v > 0.3f && v < 0.7f; }));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(wings.size(), 2u);  // it flaps

    // Never ahead of the real load.
    source->setFillAmount(0.5f);
    frames(1);
    // Rising is gradual, but a drop is not: with the bar at full and the source cut to 0.5, a
    // single frame has to bring it down.
    EXPECT_LE(shown->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace mw::test
