#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DynamicResolution.h"

namespace mw::test {
namespace {

// A frame whose cost is a fixed part (game, UI) and a part that goes with the scene's pixels:
// `full` is what the scene alone costs at 100 %.
double frameCost(int scale, double fixed, double full) {
    const double s = scale / 100.0;
    return fixed + full * s * s;
}

// Runs `seconds` of frames at the model's cost; returns how often the scale changed.
int run(DynamicResolution& d, double seconds, double fixed, double full) {
    int changes = 0;
    for (double t = 0; t < seconds;) {
        const double dt = frameCost(d.scale(), fixed, full);
        changes += d.frame(dt) ? 1 : 0;
        t += dt;
    }
    return changes;
}

constexpr double kT = 1.0 / 60.0;

TEST(DynamicResolution, LowersToHoldTheTargetThenStaysPut) {
    struct Case {
        double fixed, full;  // seconds
        int lo, hi;          // where the scale must settle
    } cases[] = {
        {0.004, 0.020, 75, 85},  // 41 fps at full size
        {0.002, 0.017, 85, 95},  // just late
        {0.003, 0.064, 50, 50},  // too heavy even at half: the floor holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixed << " + " << c.full);
        DynamicResolution d;
        run(d, 5, c.fixed, c.full);
        EXPECT_GE(d.scale(), c.lo);
        EXPECT_LE(d.scale(), c.hi);
        if (c.lo > 50) {
            EXPECT_LE(frameCost(d.scale(), c.fixed, c.full), kT * DynamicResolution::kLate);
        }
        // Steady load: no hunting up and down.
        EXPECT_EQ(run(d, 20, c.fixed, c.full), 0);
    }
}

TEST(DynamicResolution, RaisesBackStepByStepWhenTheLoadGoes) {
    DynamicResolution d;
    run(d, 5, 0.004, 0.040);
    ASSERT_LT(d.scale(), 70);
    const int low = d.scale();
    // A light scene: each step up waits for two roomy windows, so after one window nothing moved.
    for (int i = 0; i < DynamicResolution::kSettle + DynamicResolution::kWindow; ++i)
        d.frame(0.005);
    EXPECT_EQ(d.scale(), low);
    run(d, 2, 0.003, 0.006);
    EXPECT_GT(d.scale(), low);
    EXPECT_LT(d.scale(), 100);  // one step at a time, not a jump back
    run(d, 20, 0.003, 0.006);
    EXPECT_EQ(d.scale(), 100);
    EXPECT_EQ(run(d, 10, 0.003, 0.006), 0);  // and never above the top
}

TEST(DynamicResolution, ALoneHitchOrAGoodFrameMovesNothing) {
    DynamicResolution d;
    for (int i = 0; i < 600; ++i)
        EXPECT_FALSE(d.frame(i % 40 == 0 ? 0.5 : 0.012));  // a scene load's frame now and then
    EXPECT_EQ(d.scale(), 100);
    // Inside the band between late and roomy nothing moves either way.
    run(d, 3, 0.003, 0.040);
    const int s = d.scale();
    for (int i = 0; i < 600; ++i)
        d.frame(kT * 0.95);
    EXPECT_EQ(d.scale(), s);
}

TEST(DynamicResolution, IgnoresTimesThatAreNoTimes) {
    DynamicResolution d;
    for (int i = 0; i < 300; ++i) {
        EXPECT_FALSE(d.frame(-1.0));
        EXPECT_FALSE(d.frame(std::nan("")));
    }
    EXPECT_EQ(d.scale(), 100);
}

}  // namespace
}  // namespace mw::test
