#include <string>

#include "kits/CharacterMotorC.h"
#include "objectives/FishJumping.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Fish : public WorldTest {
  public:
    void fish(bool repeat) {
        load(std::string(R"({"objects": [
          {"name": "Fish", "components": [
             {"type": "CharacterMotorC", "canControl": false},
             {"type": "FishJumping", "Player": "Fish/Model", "AllowRepeate": )") +
             (repeat ? "true" : "false") + R"(}],
           "children": [{"name": "Model"}]}]})");
    }
    FishJumping& jumper() { return *obj("Fish").getComponent<FishJumping>(); }
    Vec3 at() { return obj("Fish").transform().position(); }
    float pitch() { return deltaAngle(0.0f, obj("Fish/Model").transform().localEulerAngles().x); }
    bool motorOn() { return obj("Fish").getComponent<CharacterMotorC>()->enabled(); }
};

// One leap: 1 s rising nose up, 2.2 s falling nose down, swimming twice as fast meanwhile,
// then level again with the motor back on.
TEST_F(Fish, ALeapRisesThenFallsAndLevelsOut) {
    fish(false);
    frames(1);
    EXPECT_NEAR(at().z, 1.0f / 60, 1e-4);
    const Vec3 before = at();
    jumper().Jumping();
    seconds(0.5);
    EXPECT_TRUE(jumper().jump && jumper().up && !jumper().Down);
    EXPECT_FALSE(motorOn());
    EXPECT_LT(pitch(), -10.0f);  // nose up
    EXPECT_GT(at().y, before.y);
    seconds(1.0);
    EXPECT_TRUE(jumper().Down && !jumper().up);
    seconds(2.0);  // past the 3.2 s leap
    EXPECT_FALSE(jumper().jump || jumper().up || jumper().Down);
    EXPECT_TRUE(motorOn());
    EXPECT_NEAR(pitch(), 0.0f, 1e-3);
    EXPECT_NEAR(at().y, before.y - 0.12f, 0.01f);  // 0.1 up, 0.22 down
    // 3.5 s of swimming, 3.2 s of it leaping at twice the pace.
    EXPECT_NEAR(at().z - before.z, 3.5f + 3.2f, 0.1f);
}

// The repeating leap starts 3 s in and comes every 5 s; a fish picked mid-leap finishes it
// and leaps no more.
TEST_F(Fish, PickedMidLeapFinishesButLeapsNoMore) {
    fish(true);
    seconds(2.9);
    EXPECT_FALSE(jumper().jump);
    seconds(0.2);
    EXPECT_TRUE(jumper().jump);
    seconds(5.0);  // the second leap, at 8 s
    EXPECT_TRUE(jumper().jump);
    jumper().CancelInvoking();
    seconds(3.3);
    EXPECT_FALSE(jumper().jump);
    for (int i = 0; i < 20; ++i) {
        seconds(0.5);
        ASSERT_FALSE(jumper().jump) << "leapt again after " << 11.4 + 0.5 * i << " s";
    }
}

TEST_F(Fish, WithoutRepeatItNeverLeapsByItself) {
    fish(false);
    seconds(12);
    EXPECT_FALSE(jumper().jump);
    EXPECT_NEAR(at().z, 12.0f, 0.05f);
}

}  // namespace
}  // namespace mw::test
