/*
 * Checks the path from a pad to the game: raw stick values are shaped by dead zone and curve,
 * reach the joystick, and turn or move its target. A virtual pad stands in for hardware; its
 * buttons and axes are set between frames and read back after a frame has run. The world tests
 * also change settings while the scene runs and expect the next frame or call to obey them.
 */
#include <gtest/gtest.h>

#include "platform/input/Device.h"
#include "platform/input/Gamepad.h"
#include "platform/input/MovementJoystick.h"
#include "platform/prefs/Settings.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

TEST(StickShape, DeadZoneAndCurveTable) {
    // An axis whose size is below the dead zone gives 0; otherwise its size is raised to the curve
    // and the sign put back. So 0.5 with curve 2 gives 0.25, and 0.04 with curve 0.5 gives 0.2.
    // Values past the dead zone are not rescaled: 0.1 at a zone of 0.1 stays 0.1.
    struct Case {
        Vec2 in;
        float dead, curve;
        Vec2 out;
    } cases[] = {
        {{0.05f, -0.05f}, 0.1f, 1, {0, 0}},           // inside the dead zone: nothing
        {{0.1f, -0.1f}, 0.1f, 1, {0.1f, -0.1f}},      // at its edge the stick counts
        {{0.5f, -1}, 0.1f, 1, {0.5f, -1}},            // linear keeps the value
        {{0.5f, -0.5f}, 0.1f, 2, {0.25f, -0.25f}},    // a curve softens the middle, keeps the sign
        {{1, -1}, 0.1f, 2, {1, -1}},                  // and full stays full
        {{0.3f, 0.2f}, 0.25f, 1, {0.3f, 0}},          // each axis on its own
        {{0.04f, 0}, 0, 0.5f, {0.2f, 0}},             // no dead zone, a sharper curve
        {{std::nanf(""), 0.7f}, 0.1f, 1, {0, 0.7f}},  // a broken value is no push
    };
    for (const Case& c : cases) {
        Vec2 got = MovementJoystick::shape(c.in, c.dead, c.curve);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f) << c.in.x << " dead " << c.dead << " curve " << c.curve;
        EXPECT_NEAR(got.y, c.out.y, 1e-5f) << c.in.y << " dead " << c.dead << " curve " << c.curve;
    }
}

class PadTest : public WorldTest {};

TEST_F(PadTest, ButtonsAreDownForOneFrameAndTheStickMovesTheJoystick) {
    load(R"({"objects": [
        {"name": "Joystick", "components": [{"type": "MovementJoystick", "xAxisSpeed": 80, "yAxisSpeed": 4,
            "xAxisTarget": "Gull", "yAxisTarget": "Gull"}]},
        {"name": "Gull"}]})");
    ASSERT_TRUE(Gamepad::attachVirtual());
    Gamepad::setVirtualButton(PadButton::South, true);
    frames(1);
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_TRUE(Gamepad::buttonDown(PadButton::South));
    frames(1);
    // The button is still held, but the press edge belongs to the previous frame alone.
    EXPECT_FALSE(Gamepad::buttonDown(PadButton::South));
    EXPECT_TRUE(Gamepad::button(PadButton::South));
    Gamepad::setVirtualButton(PadButton::South, false);
    frames(1);
    EXPECT_TRUE(Gamepad::buttonUp(PadButton::South));

    // The left stick is the movement joystick, at the joystick's own speeds.
    Gamepad::setVirtualAxis(PadAxis::LeftY, 1);
    // Full push at yAxisSpeed 4 for one second gives 4 units along z, as the target is not turned
    // yet.
    seconds(1);
    EXPECT_NEAR(obj("Gull").transform().position().z, 4.0f, 0.1f);
    // The forward axis is centred first, so the next second only turns: 80 degrees a second for
    // one second.
    Gamepad::setVirtualAxis(PadAxis::LeftY, 0);
    Gamepad::setVirtualAxis(PadAxis::LeftX, 1);
    seconds(1);
    EXPECT_NEAR(obj("Gull").transform().eulerAngles().y, 80.0f, 1.5f);

    // Unplugged: nothing held, the stick at rest.
    Gamepad::detachVirtual();
    // LeftX was left at 1, so a resting stick shows that detaching drops the last axis value.
    frames(2);
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_EQ(Gamepad::leftStick(), Vec2(0.0f));
}

TEST_F(PadTest, TurnSensitivityAndTheDeadZoneSettingReachTheStick) {
    load(R"({"objects": [
        {"name": "Joystick", "components": [{"type": "MovementJoystick", "xAxisSpeed": 80, "yAxisSpeed": 4,
            "xAxisTarget": "Gull"}]},
        {"name": "Gull"}]})");
    auto* stick = obj("Joystick").getComponent<MovementJoystick>();
    // Sensitivity scales the turn speed: 80 x 0.5 x 1 second = 40 degrees.
    Settings::set("turnSensitivity", 0.5f);
    stick->setValue(Vec2(1, 0));
    seconds(1);
    EXPECT_NEAR(obj("Gull").transform().eulerAngles().y, 40.0f, 1.0f);
    Settings::set("deadZone", 0.4f);
    // 0.3 would pass a dead zone of 0.1, but lies below the new 0.4, so the value reads as zero
    // after the frame.
    stick->setValue(Vec2(0.3f, 0));
    frames(1);
    EXPECT_EQ(stick->value(), Vec2(0.0f));
}

TEST_F(PadTest, VibrationGoesToThePadAndTheSettingTurnsItOff) {
    Gamepad::attachVirtual();
    frames(1);
    Device::vibrate();
    EXPECT_EQ(Device::vibrateCount(), 1);
    EXPECT_EQ(Gamepad::rumbleCount(), 1);
    // Neither count rises after this, so the setting stops the device vibration and the pad's
    // rumble alike.
    Settings::set("vibration", 0);
    Device::vibrate();
    EXPECT_EQ(Device::vibrateCount(), 1);
    EXPECT_EQ(Gamepad::rumbleCount(), 1);
}

}  // namespace
}  // namespace mw::test
