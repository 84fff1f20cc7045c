// The demo's bot wins generated mazes of every size on a World with no
// window, in a game time bounded by its route's length at the walking speed.
// Blocks of seeds run side by side under ctest; tools/maze_bots
// walks a thousand seeds of each size.
#include "app/game/demo/bot_walk.h"

#include "level/maze_choice.h"
#include "level/route_planner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantreval {
namespace {

using level::MazeSize;

struct BotBlock {
    MazeSize size;
    std::uint64_t firstSeed;
};

constexpr std::uint64_t seedsPerBlock = 10;
constexpr std::uint64_t blocksPerSize = 5;

class BotSweep : public testing::TestWithParam<BotBlock> {};

TEST_P(BotSweep, TheDemosBotWinsEverySeedWithinItsRoutesTime) {
    const auto [size, firstSeed] = GetParam();
    for (std::uint64_t seed = firstSeed; seed < firstSeed + seedsPerBlock; ++seed) {
        SCOPED_TRACE("seed " + level::seedText(seed));
        auto generated = level::generateLevel(seed, size);
        ASSERT_TRUE(generated);
        const auto plan = std::make_shared<const level::LevelPlan>(std::move(generated->plan));
        const std::optional<DemoRoute> route = level::planDemoRoute(*plan);
        ASSERT_TRUE(route);
        const MazeWalk walk = walkMaze(plan, *route);
        EXPECT_TRUE(walk.won) << "lost after " << walk.gameSeconds << " s with "
                              << walk.keysCollected << " keys";
        EXPECT_EQ(walk.keysCollected, plan->keysToWin);
        EXPECT_LE(walk.gameSeconds, botTimeLimit(walk.routeLength))
            << "along " << walk.routeLength << " m";
    }
}

std::vector<BotBlock> botBlocks() {
    std::vector<BotBlock> blocks;
    for (const MazeSize size : {MazeSize::small, MazeSize::medium, MazeSize::large})
        for (std::uint64_t b = 0; b < blocksPerSize; ++b)
            blocks.push_back({size, b * seedsPerBlock});
    return blocks;
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSweep, testing::ValuesIn(botBlocks()),
                         [](const testing::TestParamInfo<BotBlock>& info) {
                             return std::string(level::sizeName(info.param.size)) + "From" +
                                    std::to_string(info.param.firstSeed);
                         });

} // namespace
} // namespace vantreval
