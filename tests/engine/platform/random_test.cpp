/*
 * Checks the random number code through fixed seeds, so each run draws the same numbers and a
 * failure can be repeated. Random is static and shared by the whole process, so the tests that use
 * it call InitState before drawing. Rng is a separate object with its own seed, and the last test
 * shows that drawing from one leaves the shared sequence where it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/random.h"

namespace eng {
namespace {

TEST(Random, SameSeedSameSequenceAndPinnedValues) {
    Random::InitState(1234);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000));
    float f = Random::value();
    Random::InitState(1234);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
    EXPECT_EQ(Random::value(), f);

    // Pinned so a change to the generator or the mapping (which would change every seeded run) is noticed.
    Rng rng(42);
    std::vector<int> pinned;
    for (int i = 0; i < 4; ++i) pinned.push_back(rng.Next(100));
    EXPECT_EQ(pinned, (std::vector<int>{41, 96, 0, 53}));
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(7);
    Random::State saved = Random::state();
    // The range is very wide so that an equal second draw can't pass for chance.
    int a = Random::Range(0, 1 << 30);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
}

TEST(Random, IntegerRangesExcludeMaxAndFloatRangesIncludeBoth) {
    Random::InitState(99);
    std::set<int> seen;
    // With three possible values, 300 draws leave practically no room for one to be missed.
    for (int i = 0; i < 300; ++i) {
        int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range doesn't fit in an int, so computing max - min as int would
        // overflow.
        int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        float f = Random::Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, GeometricDraws) {
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotation();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Rng, BoundsAndIndependence) {
    Rng a(5), b(5), c(6);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        int x = a.Next(10, 20);
        EXPECT_EQ(x, b.Next(10, 20));
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 20);
        differs |= c.Next(10, 20) != x;
        double d = a.NextDouble();
        // b repeats each draw of a, because one skipped call would put the two sequences out of
        // step.
        b.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_GE(a.Next(), 0);
        b.Next();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(-5), 0);
    EXPECT_EQ(a.Next(3, 3), 3);
    EXPECT_EQ(a.Next(3, -3), 3);

    // An object generator does not disturb the shared one.
    Random::InitState(11);
    int expected = Random::Range(0, 1000);
    Random::InitState(11);
    Rng other(11);
    for (int i = 0; i < 10; ++i) other.Next();
    EXPECT_EQ(Random::Range(0, 1000), expected);
}

}  // namespace
}  // namespace eng
