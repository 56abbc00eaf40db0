/*
 * Loads the real play scene and checks where its touch controls land in window pixels when the
 * left-handed and joystick-size settings change. The first test records the right-handed
 * rectangles, switches hands, and compares each control with its mirror image before looking for
 * overlaps and controls off the screen. The second compares the stick's touch circle with the
 * rectangle it is drawn in. A changed setting needs a frame before its effect can be measured, and
 * rectangles depend on the screen size at the time of the call.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/HudLayout.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The play scene's HUD as it is built for players: the stick, the flight and action controls.
const char* kSide[] = {"Joystick",    "FlyonButton", "FlyoffButton", "FlyUpButton",      "FlyDownButton",
                       "Attackbtn",   "Eat_Button",  "Drink_Button", "DesBallon_Button", "DesBottle_Button",
                       "Pick_Button", "Drop_Button", "Ride_Button"};
// Controls that can be on screen together (one context button at a time, take-off or the
// flight set), with the top-right ones that are always there.
const std::vector<std::vector<const char*>> kTogether = {
    {"Joystick", "FlyonButton", "Attackbtn", "Eat_Button", "Pause", "info", "Weather", "CamSwitch"},
    {"Joystick", "FlyoffButton", "FlyUpButton", "FlyDownButton", "Attackbtn", "Pick_Button", "Pause"},
    {"leftbtn", "rightbtn", "FlyoffButton", "Ride_Button", "Pause", "info"},
};

class HudLayoutTest : public WorldTest {
  protected:
    // The preference is written before the load so the scene starts with it. The switch happens at
    // the end of the first frame, and the second frame lets the new scene run once before anything
    // is measured.
    void loadPlayScene() {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        prefs.setInt("Tutorial", 1);
        world.loadScene("MainScene");
        frames(2);
        ASSERT_EQ(world.sceneName(), "MainScene");
    }
    Rect windowRect(const std::string& name) {
        return obj("Canvas/" + name)
            .getComponent<RectTransform>()
            ->windowRect(Screen::width(), Screen::height());
    }
    // The comparisons are strict, so controls that merely touch do not count: spans 0 to 100 and
    // 100 to 200 share an edge but do not overlap.
    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(HudLayoutTest, LeftHandedMirrorsTheStickAndActionsWithoutOverlapsAtPhoneShapes) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::setSize(w, h);
        // The first screen shape leaves the setting at 1, so it goes back to 0 here; otherwise the
        // second pass would record left-handed rectangles as its baseline.
        Settings::set("leftHanded", 0);
        loadPlayScene();
        std::map<std::string, Rect> right;
        for (const char* n : kSide)
            right[n] = windowRect(n);
        const Rect left0 = windowRect("leftbtn"), right0 = windowRect("rightbtn");

        Settings::set("leftHanded", 1);
        frames(1);
        for (const char* n : kSide) {
            const Rect r = windowRect(n), was = right[n];
            // Mirroring swaps the gaps to the two window edges. In a 1280 px window, a control at
            // x 100 and 200 wide must move to 1280 - 100 - 200 = 980.
            EXPECT_NEAR(r.x, w - was.x - was.w, 0.5f) << n;
            EXPECT_NEAR(r.y, was.y, 0.5f) << n;
            EXPECT_NEAR(r.w, was.w, 0.5f) << n;
        }
        EXPECT_GT(windowRect("Joystick").x, w / 2.0f) << "the stick is on the right";
        EXPECT_LT(windowRect("FlyonButton").x, w / 2.0f) << "the actions on the left";
        // The turn pair moves over but keeps its order: left of right.
        EXPECT_LT(windowRect("leftbtn").x, windowRect("rightbtn").x);
        // Each button takes the mirrored place of its partner, not its own. With left at 50 and
        // right at 200, both 100 wide in a 1280 px window, right goes to 1130 and left to 980, so
        // left still comes first.
        EXPECT_NEAR(windowRect("rightbtn").x, w - left0.x - left0.w, 0.5f);
        EXPECT_NEAR(windowRect("leftbtn").x, w - right0.x - right0.w, 0.5f);

        for (const auto& set : kTogether)
            for (size_t i = 0; i < set.size(); ++i)
                for (size_t j = i + 1; j < set.size(); ++j)
                    EXPECT_FALSE(overlap(windowRect(set[i]), windowRect(set[j])))
                        << set[i] << " / " << set[j];
        for (const char* n : kSide) {
            const Rect r = windowRect(n);
            EXPECT_GE(r.x, 0) << n;
            EXPECT_LE(r.x + r.w, w + 0.5f) << n;
        }
    }
    // The screen size is shared by the whole process, so the usual size is put back for whatever
    // runs next.
    Screen::setSize(1920, 1080);
}

TEST_F(HudLayoutTest, TheStickTouchAreaFollowsItsPictureInSizeAndSide) {
    Screen::setSize(1920, 1080);
    loadPlayScene();
    auto* stick = obj("Canvas/Joystick").getComponent<MovementJoystick>();
    struct Case {
        // Size and side change separately and together, without reloading the scene. The last case
        // returns to the starting values, so the closing checks would catch an offset that built
        // up over the changes.
        float size;
        bool left;
    } cases[] = {{1, false}, {1.5f, false}, {1.5f, true}, {0.75f, true}, {1, false}};
    for (const Case& c : cases) {
        Settings::set("joystickSize", c.size);
        Settings::set("leftHanded", c.left ? 1 : 0);
        frames(1);
        const Rect r = windowRect("Joystick");
        // The touch circle must sit in the middle of the picture and reach its sides. At size 1
        // the radius is 150, so the picture has to be about 300 px wide.
        EXPECT_NEAR(stick->centre.x, r.x + r.w / 2, 0.5f) << c.size << (c.left ? " left-handed" : "");
        EXPECT_NEAR(stick->centre.y, r.y + r.h / 2, 0.5f) << c.size;
        EXPECT_NEAR(stick->radius, r.w / 2, 0.5f) << c.size;
    }
    // Back to where the scene put it.
    EXPECT_FLOAT_EQ(stick->centre.x, 200);
    EXPECT_FLOAT_EQ(stick->radius, 150);
}

}  // namespace
}  // namespace mw::test
