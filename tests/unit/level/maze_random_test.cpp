// The maze generator's own random numbers: the same stream everywhere, and
// draws without the biases a quick modulo or a careless shuffle have.
#include "level/maze_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace vantreval::level {
namespace {

TEST(MazeRandom, GivesTheSplitMix64StreamOfItsSeed) {
    // SplitMix64's published first outputs for seed 0.
    MazeRandom random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafull);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ(random.next(), 0x06c45d188009454full);
}

TEST(MazeRandom, DrawsStayInRangeAndReachBothEnds) {
    MazeRandom random(42);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.between(-3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 2);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(random.between(5, 5), 5);
    EXPECT_EQ(random.below(1), 0u);
}

TEST(MazeRandom, BelowIsUnbiasedWhereAModuloWouldNotBe) {
    // For a bound of 3 * 2^62, a plain r % bound lands below 2^62 half the
    // time instead of a third.
    const std::uint64_t bound = 3ull << 62;
    MazeRandom random(7);
    int low = 0;
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t v = random.below(bound);
        ASSERT_LT(v, bound);
        low += v < (1ull << 62) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(MazeRandom, ShuffleGivesEveryOrderAsOften) {
    MazeRandom random(3);
    std::map<std::array<int, 3>, int> orders;
    constexpr int shuffles = 6000;
    for (int i = 0; i < shuffles; ++i) {
        std::vector<int> items{0, 1, 2};
        random.shuffle(items);
        ++orders[{items[0], items[1], items[2]}];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, shuffles / 6, 120) << order[0] << order[1] << order[2];
}

TEST(MazeRandom, ChanceMatchesItsOdds) {
    MazeRandom random(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i)
        hits += random.chance(3, 4) ? 1 : 0;
    EXPECT_NEAR(hits, 7500, 150);
    EXPECT_FALSE(MazeRandom(1).chance(0, 5));
    EXPECT_TRUE(MazeRandom(1).chance(5, 5));
}

} // namespace
} // namespace vantreval::level
