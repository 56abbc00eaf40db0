/*
 * Checks the angle, quaternion, rounding and easing helpers against tables of known answers, plus
 * 200 seeded random rotations. Rotations are mostly judged by where they send the forward and up
 * vectors, or by the angle left between two quaternions, because q and -q describe the same
 * rotation and Euler triples are not unique. expectVec does the vector comparison and str labels a
 * failure with the input that caused it. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace mw {
namespace {

// The tolerance is absolute and applies to each component by itself. The default suits unit-sized
// vectors; comparisons of angles in degrees pass a larger one.
void expectVec(Vec3 expected, Vec3 actual, const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tol) << what;
    EXPECT_NEAR(expected.y, actual.y, tol) << what;
    EXPECT_NEAR(expected.z, actual.z, tol) << what;
}

std::string str(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(MathTest, EulerAnglesTurnForwardAndUpInZxyOrder) {
    // The sine and cosine of 45 degrees, so the size of both components of a unit vector halfway
    // between two axes.
    const float h = std::sqrt(0.5f);
    struct Case {
        Vec3 euler, forward, up;
    };
    // The order is roll about z, then pitch about x, then yaw about y. For {45, 90, 0}, forward
    // (0, 0, 1) is pitched down to (0, -h, h), and the yaw then carries its +z part to +x, giving
    // (h, -h, 0).
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},                // looks down
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},               // looks up
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},                // roll leaves forward alone
        {{45, 90, 0}, {h, -h, 0}, {h, h, 0}},               // pitch happens before yaw
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},               // would face +x if yaw came first
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},                // roll happens before yaw
        {{30, 0, 90}, {0, -0.5f, 0.8660254f}, {-1, 0, 0}},  // roll before pitch
    };
    // Forward alone would miss an error in roll, since roll leaves it in place. Forward and up
    // together pin the rotation down.
    for (const auto& c : cases) {
        Quat q = eulerToQuat(c.euler);
        expectVec(c.forward, q * kVec3Forward, "forward of " + str(c.euler));
        expectVec(c.up, q * kVec3Up, "up of " + str(c.euler));
    }
}

TEST(MathTest, QuatToEulerIsTheInverseAndWrapsInto0To360) {
    struct Case {
        Vec3 euler, expected;
    };
    // These pitches lie inside -90 to 90, where the original triple can be recovered. Outside it
    // another triple may come back: (180, 0, 0) is the same rotation as (0, 180, 180). Negative
    // results gain 360, so -10 reads 350, and a yaw of 450 loses 360 and reads 90.
    const std::vector<Case> exact = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},    {{89, 181, 359}, {89, 181, 359}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : exact)
        expectVec(c.expected, quatToEuler(eulerToQuat(c.euler)), str(c.euler), 2e-3f);

    // Gimbal lock and arbitrary rotations: the angles may differ but must give the same rotation.
    std::vector<Vec3> angles = {{90, 30, 20}, {-90, 45, 10}, {89.999f, 10, 5}, {180, 0, 0}};
    // A fixed seed gives the same 200 triples on each run, so a failure can be repeated. The range
    // goes past a full turn both ways to exercise the wrapping.
    Random::seed(7);
    for (int i = 0; i < 200; ++i)
        angles.push_back(
            {Random::range(-400.0f, 400.0f), Random::range(-400.0f, 400.0f), Random::range(-400.0f, 400.0f)});
    for (Vec3 e : angles) {
        Quat q = eulerToQuat(e);
        Vec3 back = quatToEuler(q);
        // The upper bound is strict: a tiny negative angle that rounds up to 360 when wrapped has
        // to come out as 0.
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(back[k], 0.0f) << str(e);
            EXPECT_LT(back[k], 360.0f) << str(e);
        }
        EXPECT_LT(angle(q, eulerToQuat(back)), 0.05f) << str(e) << " -> " << str(back);
    }
}

TEST(MathTest, RoundHalfEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 0.49999997f is the largest
    // float below one half; adding 0.5 to it in float rounds to 1, so a floor(v + 0.5f) version
    // would fail here. Too large a value saturates at the int maximum and NaN gives 0, where a
    // bare cast would be undefined.
    const std::vector<std::pair<float, int>> cases = {
        {2.5f, 2},  {3.5f, 4}, {-2.5f, -2},         {-3.5f, -4}, {0.5f, 0},        {1.5f, 2},
        {-0.5f, 0}, {2.4f, 2}, {2.6f, 3},           {-2.6f, -3}, {0.49999997f, 0}, {-0.49999997f, 0},
        {0.0f, 0},  {7.0f, 7}, {1e10f, 2147483647}, {NAN, 0},
    };
    for (auto [v, expected] : cases) {
        EXPECT_EQ(expected, roundHalfEven(v)) << v;
        EXPECT_EQ(expected, roundToInt(v)) << v;
    }
}

TEST(MathTest, DeltaAngleAndMoveTowards) {
    struct Angle {
        float current, target, delta;
    };
    // The result is the signed short turn, above -180 and up to 180. From 350 to 10 the raw
    // difference is -340, and adding 360 gives 20. A half turn comes out as +180 whichever way it
    // is written.
    const std::vector<Angle> deltas = {
        {0, 90, 90},   {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
        {180, 0, 180}, {720, 30, 30}, {0, 270, -90},  {-45, 45, 90}, {30, 30, 0},
    };
    for (const auto& c : deltas)
        EXPECT_NEAR(c.delta, deltaAngle(c.current, c.target), 1e-4f) << c.current << "->" << c.target;

    struct Move {
        float current, target, maxDelta, expected, expectedAngle;
    };
    // Each row runs through both the plain and the angle version. For 350 to 10 the plain step
    // heads down through 340 units, while the angle version sees a gap of 20. With a step of 30 it
    // returns the target 10 itself, not 370.
    const std::vector<Move> moves = {
        {0, 10, 3, 3, 3},        // plain step
        {0, 10, 20, 10, 10},     // arrives, never passes
        {10, 0, 3, 7, 7},        // downwards
        {350, 10, 5, 345, 355},  // the angle goes the short way over the seam
        {350, 10, 30, 320, 10},  // and lands exactly on the target
        {5, 5, 1, 5, 5},
    };
    for (const auto& m : moves) {
        EXPECT_FLOAT_EQ(m.expected, moveTowards(m.current, m.target, m.maxDelta))
            << m.current << "->" << m.target;
        EXPECT_FLOAT_EQ(m.expectedAngle, moveTowardsAngle(m.current, m.target, m.maxDelta))
            << m.current << "->" << m.target;
    }
    // The limit applies to the length of the step along the straight line, and 30 is more than the
    // distance of 10, so the second call stops at the target.
    expectVec({0, 0, 3}, moveTowards(kVec3Zero, Vec3(0, 0, 10), 3), "vector step");
    expectVec({0, 0, 10}, moveTowards(kVec3Zero, Vec3(0, 0, 10), 30), "vector arrival");
}

TEST(MathTest, SmoothDampAngleCrossesTheSeamWithoutOvershoot) {
    struct Case {
        float from, to;
    };
    for (auto c : {Case{350, 10}, Case{10, 350}, Case{179, -179}}) {
        // Both values carry over from frame to frame: smoothDampAngle takes velocity by reference
        // and updates it, so resetting it inside the loop would restart the easing each frame.
        float current = c.from, velocity = 0.0f;
        float prevGap = std::abs(deltaAngle(current, c.to));
        const float startSign = sign(deltaAngle(current, c.to));
        // 300 frames of 1/60 s make 5 s, over sixteen times the 0.3 s smoothing time, which leaves
        // room to settle within 0.01 degrees.
        for (int frame = 0; frame < 300; ++frame) {
            current = smoothDampAngle(current, c.to, velocity, 0.3f, 1.0f / 60.0f);
            float d = deltaAngle(current, c.to);
            // Approaches from one side only and never moves away.
            if (d != 0.0f) {
                EXPECT_EQ(startSign, sign(d)) << c.from << "->" << c.to << " frame " << frame;
            }
            // The small allowance covers float rounding once the gap has nearly closed.
            EXPECT_LE(std::abs(d), prevGap + 1e-4f) << c.from << "->" << c.to << " frame " << frame;
            prevGap = std::abs(d);
        }
        EXPECT_LT(prevGap, 0.01f) << c.from << "->" << c.to;
        // The short way: it never wandered round the long side.
        EXPECT_LT(std::abs(current - c.from), 25.0f) << c.from << "->" << c.to;
    }
    // Rushing in fast, the spring would fly past; it stops on the target instead.
    float v = 1000.0f;
    // At 1000 units per second a 0.1 s step could cover far more than the 10 units left. The
    // velocity must also drop to zero, or the next call would carry on past the target.
    EXPECT_FLOAT_EQ(10.0f, smoothDamp(0.0f, 10.0f, v, 1.0f, 0.1f));
    EXPECT_FLOAT_EQ(0.0f, v);
    // A speed cap limits the step.
    v = 0.0f;
    // A cap of 5 units per second over 0.1 s allows 0.5 units.
    EXPECT_LE(smoothDamp(0.0f, 100.0f, v, 1.0f, 0.1f, 5.0f), 0.5f + 1e-4f);
}

TEST(MathTest, LookRotationForwardAndUp) {
    const float h = std::sqrt(0.5f);
    struct Case {
        Vec3 forward, up, expectForward, expectUp;
    };
    // Forward need not have unit length, and up need not be perpendicular to it. For (1, 1, 0),
    // removing from (0, 1, 0) its part along forward leaves (-0.5, 0.5, 0), which normalizes to
    // (-h, h, 0). Straight down is the hard row, as up is then parallel to forward and gives no
    // sideways axis.
    const std::vector<Case> cases = {
        {{0, 0, 1}, kVec3Up, {0, 0, 1}, {0, 1, 0}},
        {{5, 0, 0}, kVec3Up, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -2}, kVec3Up, {0, 0, -1}, {0, 1, 0}},
        {{1, 1, 0}, kVec3Up, {h, h, 0}, {-h, h, 0}},   // up tilts back as little as it must
        {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},  // custom up
        {{1, 0, 0}, {0, 5, 1}, {1, 0, 0}, {0, 0.9805807f, 0.19611613f}},
        {{0, -1, 0}, kVec3Up, {0, -1, 0}, {0, 0, 1}},  // straight down: same as pitch 90
        {{0, 0, 0}, kVec3Up, {0, 0, 1}, {0, 1, 0}},    // zero gives identity
    };
    for (const auto& c : cases) {
        Quat q = lookRotation(c.forward, c.up);
        EXPECT_NEAR(1.0f, glm::length(q), 1e-5f);
        expectVec(c.expectForward, q * kVec3Forward, "forward for " + str(c.forward));
        expectVec(c.expectUp, q * kVec3Up, "up for " + str(c.forward));
    }
    EXPECT_LT(angle(lookRotation(Vec3(-1, 0, 0)), eulerToQuat(Vec3(0, -90, 0))), 0.01f);
}

TEST(MathTest, FromToRotationAndRotateTowards) {
    struct Case {
        Vec3 from, to;
    };
    // The two opposite pairs matter most: their cross product is zero, so the rotation axis has to
    // be chosen some other way. Lengths differ in some pairs because only direction should count.
    for (auto c : {Case{{0, 0, 1}, {1, 0, 0}}, Case{{0, 0, 1}, {0, 0, -1}}, Case{{0, 1, 0}, {0, -3, 0}},
                   Case{{1, 2, 3}, {1, 2, 3}}, Case{{1, 2, 3}, {-3, 0.5f, 2}}}) {
        Vec3 turned = fromToRotation(c.from, c.to) * glm::normalize(c.from);
        expectVec(glm::normalize(c.to), turned, str(c.from) + " to " + str(c.to));
    }
    Quat from = eulerToQuat({0, 0, 0}), to = eulerToQuat({0, 90, 0});
    // The limit is in degrees: 30 of the 90 are covered, and 500 must end on the target instead of
    // turning past it.
    EXPECT_NEAR(30.0f, angle(from, rotateTowards(from, to, 30.0f)), 1e-2f);
    EXPECT_LT(angle(to, rotateTowards(from, to, 500.0f)), 1e-3f);
    EXPECT_NEAR(90.0f, angle(from, to), 1e-3f);
    // Rotating a point a quarter turn about a raised pivot.
    expectVec({1, 5, 0}, rotateAround(Vec3(0, 5, 1), Vec3(0, 5, 0), kVec3Up, 90.0f), "rotateAround");
}

}  // namespace
}  // namespace mw
