/*
 * Checks how swipes, taps and drags turn into reactions. The classification test hands directions
 * straight to classify(), while the gate tests inject touch or mouse input and watch allowSwipe
 * and the time scale, which a recognised swipe turns to false and 1. TapReaction drives
 * TouchScreen and CFPPRotate through VirtualControls and checks their timed follow-ups by stepping
 * to either side of each delay.
 */
#include "platform/anim/Animator.h"
#include "platform/input/VirtualControls.h"
#include "seagull/CFPPRotate.h"
#include "seagull/SwipeManager.h"
#include "seagull/TouchScreen.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

using Dir = SwipeManager::Direction;

TEST(SwipeClassification, FourDirectionsAndNoDiagonals) {
    struct Case {
        Vec2 v;
        Dir d;
    };
    const float r = std::sqrt(0.5f);
    // The smaller part must stay under 0.5: 0.49 still gives a direction, exactly 0.5 does not. At
    // 45 degrees both parts are about 0.707, so no direction matches.
    const Case cases[] = {
        {{0, 1}, Dir::Up},    {{0, -1}, Dir::Down},      {{-1, 0}, Dir::Left},
        {{1, 0}, Dir::Right}, {{0.49f, 0.87f}, Dir::Up}, {{0.87f, 0.49f}, Dir::Right},
        {{r, r}, Dir::None},  {{-r, -r}, Dir::None},     {{0.5f, 0.866f}, Dir::None},  // strict tests
        {{0, 0}, Dir::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
        EXPECT_EQ(SwipeManager::classify(c.v), c.d);
    }
}

class SwipeGate : public WorldTest {
  public:
    void SetUp() override {
        load(
            R"({"objects": [{"name": "Gate", "components": [{"type": "SwipeManager", "mobileControls": true, "allowSwipe": true}]}]})");
        gate = obj("Gate").getComponent<SwipeManager>();
        // Starts almost frozen, so that a jump to 1 marks a swipe that counted.
        world.setTimeScale(0.001f);
    }
    // A touch that goes down, moves to `from` and is lifted at `to`.
    void swipe(Vec2 from, Vec2 to) {
        Input::injectTouchDown(1, from);
        frames(1);
        // The tiny move out and back gives the touch some movement but leaves it at `from`, so the
        // whole distance to `to` arrives with the lift.
        Input::injectTouchMove(1, from + Vec2(0.1f, 0));
        frames(1);
        Input::injectTouchMove(1, from);
        frames(1);
        Input::injectTouchUp(1, to);
        frames(2);
    }
    SwipeManager* gate = nullptr;
};

TEST_F(SwipeGate, SwipesThatCount) {
    struct Case {
        const char* what;
        Vec2 from, to;
        bool recognised;
    };
    // Lengths of 20 and 21 pixels sit on either side of the minimum. The low start is refused
    // although that swipe is 350 pixels long, and the last case moves 300 by 300, which has no
    // direction.
    const Case cases[] = {
        {"up, long and high enough", {500, 400}, {500, 700}, true},
        {"20 pixels is too short", {500, 400}, {520, 400}, false},
        {"21 pixels is enough", {500, 400}, {521, 400}, true},
        {"starting at 250 px is too low", {500, 250}, {500, 600}, false},
        {"at 45 degrees: no direction", {500, 400}, {800, 700}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A recognised swipe changes both values, so each case starts by putting them back.
        gate->allowSwipe = true;
        world.setTimeScale(0.001f);
        swipe(c.from, c.to);
        EXPECT_EQ(gate->allowSwipe, !c.recognised);
        EXPECT_EQ(world.timeScale(), c.recognised ? 1.0f : 0.001f);
    }
}

TEST_F(SwipeGate, MouseDragsNeedNoMinimum) {
    gate->mobileControls = false;
    Input::injectMousePosition(Vec2(500, 100));
    Input::injectMouseButton(0, true);
    frames(1);
    // This drag is about 11 pixels long and starts at height 100; as a touch it would be refused
    // on both counts. Its direction is about (-0.89, 0.45), which is left.
    Input::injectMousePosition(Vec2(490, 105));
    Input::injectMouseButton(0, false);
    frames(1);
    EXPECT_FALSE(gate->allowSwipe);
    EXPECT_FALSE(logged("left swipe"));  // the mouse path writes no line
}

// The fun-mode gull: tap reaction, knock-out and the drag turn.
class TapReaction : public WorldTest {
  public:
    void SetUp() override {
        load(R"({"objects": [
          {"name": "Particles", "active": false}, {"name": "HitImage", "active": false},
          {"name": "Gull", "components": [
            {"type": "Animator"},
            {"type": "CFPPRotate", "rotateSpeed": 90},
            {"type": "TouchScreen", "allowSwipe": true, "Anim": {"path": "Gull", "component": "Animator"},
             "Duck_animation": "tap", "Duck_Death_animation": "knockout",
             "Hit_Partciels": "Particles", "Hit_Image": "HitImage"}]}]})");
        touch = obj("Gull").getComponent<TouchScreen>();
        frames(1);
    }
    void tap() {
        // Both edges are set before the frame runs, so the whole tap falls within one step.
        VirtualControls::setButtonDown("Touch");
        VirtualControls::setButtonUp("Touch");
        frames(1);
    }
    TouchScreen* touch = nullptr;
};

TEST_F(TapReaction, OneTapPlaysTheShortReactionOnly) {
    tap();
    EXPECT_EQ(touch->Count, 1);
    EXPECT_FALSE(touch->allowSwipe);
    EXPECT_EQ(obj("Gull").getComponent<Animator>()->currentState(), "tap");
    seconds(0.25);
    EXPECT_TRUE(touch->allowSwipe);  // open again after 0.2 s
    // Now 1.35 s after the tap, past the 1.2 s window: the lone tap is forgotten without a
    // knock-out.
    seconds(1.1);
    EXPECT_EQ(touch->Count, 0);
    EXPECT_TRUE(touch->allowSwipe);
    EXPECT_FALSE(obj("HitImage").activeSelf());
    EXPECT_TRUE(logged("Allow2"));
}

TEST_F(TapReaction, ASecondTapInTheWindowKnocksOut) {
    tap();
    seconds(0.5);  // between 0.2 s and 1.2 s
    // Taps reopened at 0.2 s and the count is not cleared until 1.2 s, so this tap raises Count to
    // 2 instead of starting again at 1.
    tap();
    EXPECT_EQ(touch->Count, 2);
    seconds(1.0);  // the second reaction reaches its check
    EXPECT_TRUE(obj("HitImage").activeSelf());
    EXPECT_TRUE(obj("Particles").activeSelf());
    EXPECT_EQ(obj("Gull").getComponent<Animator>()->currentState(), "knockout");
    seconds(2.1);
    EXPECT_FALSE(obj("HitImage").activeSelf());
    EXPECT_FALSE(obj("Particles").activeSelf());
    EXPECT_EQ(touch->Count, 0);
    EXPECT_TRUE(touch->allowSwipe);
}

TEST_F(TapReaction, NoTapWhileTapsAreOff) {
    touch->allowSwipe = false;
    tap();
    EXPECT_EQ(touch->Count, 0);
}

TEST_F(TapReaction, DragTurnsAndReleaseReturnsAfterFiveSeconds) {
    auto* rot = obj("Gull").getComponent<CFPPRotate>();
    // 90 degrees a second for one second. The tolerance of 2 leaves room for one frame more or
    // less, which is 1.5 degrees.
    VirtualControls::setAxis("Horizontal", 1);
    seconds(1);
    VirtualControls::setAxis("Horizontal", 0);
    frames(1);
    EXPECT_NEAR(obj("Gull").transform().eulerAngles().y, 90, 2);
    VirtualControls::setButtonDown("Rotate");
    frames(1);
    VirtualControls::setButtonUp("Rotate");
    frames(1);
    // 4.8 s and then 0.3 s more fall on either side of the five-second wait. deltaAngle() compares
    // around the circle, so 270 and -90 are the same heading.
    seconds(4.8);
    EXPECT_NEAR(obj("Gull").transform().eulerAngles().y, 90, 2);
    seconds(0.3);
    EXPECT_NEAR(deltaAngle(obj("Gull").transform().eulerAngles().y, -90), 0, 0.01);

    // With turning off, a release starts no return.
    obj("Gull").transform().setEulerAngles(Vec3(0, 30, 0));
    rot->IsRotate = false;
    VirtualControls::setButtonDown("Rotate");
    frames(1);
    VirtualControls::setButtonUp("Rotate");
    // Longer than the five-second wait, so a return would have shown by now.
    seconds(6);
    EXPECT_NEAR(obj("Gull").transform().eulerAngles().y, 30, 0.01);
}

}  // namespace
}  // namespace mw::test
