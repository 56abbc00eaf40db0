/*
 * Checks that the random source repeats itself for a given seed and that its results stay within
 * their limits. The generator is one shared state behind static calls, so each test seeds it
 * first. Draw order matters too: an extra draw shifts the values after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace mw {
namespace {

// Mixes the integer, float and vector calls, so a change in how many raw numbers one of them
// consumes can show in the values that follow.
std::vector<float> draw(uint64_t seed) {
    Random::seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(Random::range(0, 1000)));
        out.push_back(Random::range(-5.0f, 5.0f));
        out.push_back(Random::value());
        Vec3 p = Random::insideUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    auto a = draw(42);
    EXPECT_EQ(a, draw(42));
    EXPECT_NE(a, draw(43));
    // Fixed values: the mapping is ours, so these must hold with any standard library.
    Random::seed(1);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i)
        ints.push_back(Random::range(0, 1000));
    EXPECT_EQ((std::vector<int>{528, 462, 930, 246, 384}), ints);
}

TEST(RandomTest, IntRangeExcludesHiAndCoversEveryValue) {
    Random::seed(3);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        // The upper end is excluded, leaving -3 to 3, which is seven values. Over 5000 draws each
        // should turn up, hence the set size of 7.
        int v = Random::range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(7u, seen.size());
    EXPECT_EQ(5, Random::range(5, 5));
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(5, Random::range(5, 2));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(0, Random::range(0, 1));
        // This span does not fit in an int, so computing hi - lo as int would overflow.
        int wide = Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatsStayInsideBothEnds) {
    Random::seed(5);
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::range(-2.5f, 7.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(1.0f, glm::length(Random::onUnitSphere()), 1e-5f);
        ASSERT_NEAR(1.0f, glm::length(Random::rotation()), 1e-5f);
    }
    // Spread over the whole range, not bunched at one end.
    EXPECT_LT(lo, -2.4f);
    EXPECT_GT(hi, 6.9f);
    EXPECT_EQ(3.0f, Random::range(3.0f, 3.0f));
    EXPECT_EQ(0.1f, Random::range(0.1f, 0.1f));
}

}  // namespace
}  // namespace mw
