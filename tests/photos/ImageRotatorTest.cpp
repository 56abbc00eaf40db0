// The turning image: steady degrees per second about the viewing axis from the orientation it
// was given, and the UI draws it turned.

#include "photos/ImageRotator.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

struct Turn {
    float speed;
    Vec3 start;
    float seconds;
    float z;  // expected, 0..360
};

class ImageRotation : public WorldTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(ImageRotation, TurnsAboutTheViewingAxisOnly) {
    const Turn t = GetParam();
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Star", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "ImageRotator", "MoveDirectionSpeed": )" +
         std::to_string(t.speed) + R"(, "rotationEuler": [)" + std::to_string(t.start.x) + ", " +
         std::to_string(t.start.y) + ", " + std::to_string(t.start.z) + "]}]}]}]}");
    seconds(t.seconds);
    const Vec3 e = obj("Canvas/Star").transform().eulerAngles();
    EXPECT_NEAR(e.z, t.z, 0.6f);
    EXPECT_NEAR(e.x, t.start.x, 0.01f);
    EXPECT_NEAR(e.y, t.start.y, 0.01f);
    bool drawn = false;
    for (const UiDrawItem& it : world.service<UiSystem>().drawList())
        if (it.graphic == obj("Canvas/Star").getComponent<Image>()) {
            drawn = true;
            EXPECT_NEAR(it.rotation, t.z, 0.6f);
        }
    EXPECT_TRUE(drawn);
}

INSTANTIATE_TEST_SUITE_P(Turns, ImageRotation,
                         ::testing::Values(Turn{90, {0, 0, 0}, 1, 90},    // counter-clockwise
                                           Turn{-90, {0, 0, 0}, 1, 270},  // the other way
                                           Turn{45, {0, 0, 30}, 2, 120},  // from the start set
                                           Turn{0, {0, 0, 10}, 1, 10}));  // still

}  // namespace
}  // namespace mw::test
