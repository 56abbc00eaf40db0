/*
 * Sets the on-screen stick by value, touch or key and checks what it does to two separate targets:
 * x turns one, y moves the other along its own facing. Each test loads a small scene, feeds input,
 * lets frames or seconds pass, and then reads the stick or the target transforms. Input takes
 * effect when a frame runs, so no check comes straight after an injection.
 */
#include <gtest/gtest.h>

#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class JoystickTest : public WorldTest {
  public:
    // Dereferences the lookup unchecked, so a scene with a "Joystick" must be loaded first.
    MovementJoystick& stick() { return *obj("Joystick").getComponent<MovementJoystick>(); }
};

// The walker faces +x (turned 90 degrees), so "forward" is not the world's +z.
std::string scene(const std::string& walkerComponents, const std::string& extra = "") {
    // The walker's components are spliced inside its array, while extra lands after its closing
    // brace. An extra object must therefore begin with its own comma, or the JSON breaks.
    return R"({"objects": [
        {"name": "Joystick", "components": [{"type": "MovementJoystick", "xAxisSpeed": 80, "yAxisSpeed": 4,
            "xAxisTarget": "Turner", "yAxisTarget": "Walker", "axisName": "Move",
            "centre": [200, 200], "radius": 100}]},
        {"name": "Turner"},
        {"name": "Walker", "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0]},
         "components": [)" +
           walkerComponents + R"(]})" + extra + "]}";
}

void expectNear(Vec3 want, Vec3 got, float tol, const char* what) {
    EXPECT_NEAR(want.x, got.x, tol) << what;
    EXPECT_NEAR(want.y, got.y, tol) << what;
    EXPECT_NEAR(want.z, got.z, tol) << what;
}

TEST_F(JoystickTest, AxesTurnAndMoveTheirTargetsAtTheirSpeeds) {
    load(scene(""));
    stick().setValue(Vec2(1, 0));
    // Full x for one second at 80 degrees a second gives 80 on the turner; y is 0, so the walker
    // stays put.
    seconds(1);
    EXPECT_NEAR(80.0f, obj("Turner").transform().eulerAngles().y, 0.01f);
    expectNear(Vec3(0, 1, 0), obj("Walker").transform().position(), 1e-4f, "x alone does not move");
    EXPECT_FLOAT_EQ(1.0f, VirtualControls::getAxis("Move X"));

    // Half back at speed 4 is -2 units in one second. The walker's forward is +x, so the step
    // shows in x and not in z.
    stick().setValue(Vec2(0, -0.5f));
    seconds(1);
    expectNear(Vec3(-2, 1, 0), obj("Walker").transform().position(), 1e-3f, "half back for a second");
    // With x back at 0 the turner keeps its angle; it does not spring back.
    EXPECT_NEAR(80.0f, obj("Turner").transform().eulerAngles().y, 0.01f);

    // The dead zone swallows small values.
    stick().setValue(Vec2(0.05f, 0.05f));
    frames(1);
    EXPECT_EQ(Vec2(0.0f), stick().value());

    // Paused time stops the stick's effect.
    stick().setValue(Vec2(0, 1));
    // The stick is at full push, so only the zero time scale keeps the walker at -2.
    world.setTimeScale(0);
    seconds(1);
    expectNear(Vec3(-2, 1, 0), obj("Walker").transform().position(), 1e-3f, "paused");
}

TEST_F(JoystickTest, MovesThroughTheTargetsCharacterMover) {
    // A wall 1 unit ahead: a mover stops at it, a bare transform would pass through.
    load(scene(R"({"type": "CharacterMover", "radius": 0.5, "height": 2})",
               R"(, {"name": "Wall", "transform": {"position": [3, 1, 0]},
                    "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]})"));
    // 0.25 x 4 is 1 unit a second, so after the first second the walker is at x = 1, still clear
    // of the wall.
    stick().setValue(Vec2(0, 0.25f));
    seconds(1);
    expectNear(Vec3(1, 1, 0), obj("Walker").transform().position(), 0.02f, "one unit, short of the wall");
    // Unblocked, it would reach x = 3. The wall's face is at 3 - 0.5 = 2.5 and the mover's radius
    // is 0.5, so its centre must halt just under 2.
    seconds(2);
    float x = obj("Walker").transform().position().x;
    EXPECT_GT(x, 1.5f);
    EXPECT_LT(x, 2.0f) << "stopped at the wall's face";
}

TEST_F(JoystickTest, TouchesOnTheStickAndKeysDriveIt) {
    load(scene(""));
    // The offset of 50 over the radius of 100 gives 0.5.
    Input::injectTouchDown(1, Vec2(250, 200));  // half a radius right of the centre
    frames(1);
    EXPECT_NEAR(0.5f, stick().value().x, 1e-5);
    // The finger is now 400 from the centre, far outside the radius, yet it keeps the stick
    // because its touch began there.
    Input::injectTouchMove(1, Vec2(200, 600));  // dragged far up: clamped to full
    frames(1);
    EXPECT_NEAR(0.0f, stick().value().x, 1e-5);
    EXPECT_NEAR(1.0f, stick().value().y, 1e-5);
    Input::injectTouchUp(1, Vec2(200, 600));
    frames(1);
    EXPECT_EQ(Vec2(0.0f), stick().value());

    Input::injectTouchDown(2, Vec2(800, 800));  // begins off the stick: ignored
    frames(1);
    EXPECT_EQ(Vec2(0.0f), stick().value());

    Input::injectKey("up", true);
    Input::injectKey("left", true);
    frames(1);
    // Two keys give full value on both axes; the diagonal is not shortened to length 1.
    EXPECT_EQ(Vec2(-1, 1), stick().value());
}

}  // namespace
}  // namespace mw::test
