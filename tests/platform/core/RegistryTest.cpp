/*
 * Checks that a Registry lists each pointer once and in arrival order, through many removals and
 * while a loop over it adds and removes members.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Registry.h"

namespace mw {
namespace {

TEST(Registry, KeepsArrivalOrderThroughRemovalsAndSqueezes) {
    std::vector<int> items(100);
    Registry<int> r;
    for (int& i : items)
        EXPECT_TRUE(r.add(&i));
    EXPECT_FALSE(r.add(&items[3])) << "a member is listed once";
    // Remove all but every tenth: enough holes to squeeze the list more than once.
    for (size_t i = 0; i < items.size(); ++i) {
        // Removing 90 of the 100 leaves indexes 0, 10, 20 up to 90, still in the order they were
        // added.
        if (i % 10 == 0) continue;
        EXPECT_TRUE(r.remove(&items[i]));
    }
    EXPECT_FALSE(r.remove(&items[1]));
    std::vector<int*> want;
    for (size_t i = 0; i < items.size(); i += 10)
        want.push_back(&items[i]);
    EXPECT_EQ(r.toVector(), want);
    EXPECT_EQ(r.size(), want.size());
    EXPECT_EQ(r.front(), &items[0]);
    r.add(&items[1]);  // back in: at the end
    want.push_back(&items[1]);
    EXPECT_EQ(r.toVector(), want);
    EXPECT_TRUE(r.contains(&items[1]));
    EXPECT_FALSE(r.contains(&items[2]));
}

TEST(Registry, ALoopSeesMembersAddedDuringItAndSkipsOnesRemoved) {
    int a = 0, b = 0, c = 0, d = 0;
    Registry<int> r;
    r.add(&a);
    r.add(&b);
    r.add(&c);
    std::vector<int*> seen;
    // Removing b before the loop reaches it hides it, while d, added behind c during the first
    // pass, is still visited: a, c, d.
    for (int* m : r) {
        seen.push_back(m);
        if (m == &a) {
            r.remove(&b);
            r.add(&d);
        }
    }
    EXPECT_EQ(seen, (std::vector<int*>{&a, &c, &d}));
    r.remove(&a);
    r.remove(&c);
    r.remove(&d);
    // With no members left, front() gives null and begin() equals end(), so a loop body does not
    // run.
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.front(), nullptr);
    EXPECT_EQ(r.begin(), r.end());
}

}  // namespace
}  // namespace mw
