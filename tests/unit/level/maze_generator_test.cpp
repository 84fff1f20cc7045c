// Generated mazes: each size as its recipe makes it, on the shipped maze's
// grid with its centre; a seed that keeps its maze; candidates that give way;
// and a sweep of seeds of every size that must all be fair, walkable by the
// demo and long enough to be worth the walk.
#include "level/level_format.h"
#include "level/level_rule_check.h"
#include "level/level_rules.h"
#include "level/maze_choice.h"
#include "level/maze_generator.h"
#include "level/route_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vantreval::level {
namespace {

constexpr MazeSize allSizes[] = {MazeSize::small, MazeSize::medium, MazeSize::large};

LevelPlan generated(std::uint64_t seed, MazeSize size) {
    auto level = generateLevel(seed, size);
    EXPECT_TRUE(level) << "seed " << seed << " " << sizeName(size);
    return level ? level->plan : LevelPlan{};
}

float area(const LevelLayout& layout) {
    return static_cast<float>(layout.columns() * layout.rowCount());
}

// More than one way between places: the cell graph's independent cycles
// (passages - cells + 1 for a connected maze), the open centre counted as one cell.
int loopsOutsideTheCentre(const LevelLayout& layout) {
    const int columns = (layout.columns() - 1) / 4, rows = (layout.rowCount() - 1) / 4;
    auto inCentre = [&](int i, int j) {
        const glm::vec2 middle = layout.cellCorner(4 * i + 1, 4 * j + 1) + 1.5f;
        return std::abs(middle.x) < 12.0f && std::abs(middle.y) < 12.0f;
    };
    int cells = 1, passages = 0;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            if (!inCentre(i, j)) ++cells;
            // A passage east and south: the wall square in its middle is floor.
            if (i + 1 < columns && layout.isFloor(4 * i + 4, 4 * j + 2) &&
                !(inCentre(i, j) && inCentre(i + 1, j)))
                ++passages;
            if (j + 1 < rows && layout.isFloor(4 * i + 2, 4 * j + 4) &&
                !(inCentre(i, j) && inCentre(i, j + 1)))
                ++passages;
        }
    return passages - cells + 1;
}

TEST(MazeGenerator, EachSizeIsItsRecipeOnTheShippedGridAroundTheShippedCentre) {
    const LevelPlan& shipped = shippedLevel();
    const struct {
        MazeSize size;
        float lowest, highest; // area over the shipped maze's
    } cases[] = {{MazeSize::small, 0.22f, 0.28f},
                 {MazeSize::medium, 0.95f, 1.05f},
                 {MazeSize::large, 1.9f, 2.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(sizeName(c.size));
        const LevelPlan plan = generated(1, c.size);
        const LevelLayout& layout = plan.layout;
        const MazeRecipe& recipe = mazeRecipe(c.size);
        EXPECT_EQ(layout.columns(), 4 * recipe.columns + 1);
        EXPECT_EQ(layout.rowCount(), 4 * recipe.rows + 1);
        const float share = area(layout) / area(shipped.layout);
        EXPECT_GE(share, c.lowest);
        EXPECT_LE(share, c.highest);

        // Walls where the shipped maze has its grid lines; every cell's 3 x 3
        // floor open (markers are floor), and the outer ring closed.
        EXPECT_EQ(std::fmod(layout.originX - shipped.layout.originX, 4.0f), 0.0f);
        EXPECT_EQ(std::fmod(layout.originZ - shipped.layout.originZ, 4.0f), 0.0f);
        for (int r = 0; r < layout.rowCount(); ++r)
            for (int col = 0; col < layout.columns(); ++col) {
                if (col % 4 != 0 && r % 4 != 0) {
                    ASSERT_TRUE(layout.isFloor(col, r)) << col << ", " << r;
                }
                if (col == 0 || r == 0 || col + 1 == layout.columns() ||
                    r + 1 == layout.rowCount()) {
                    ASSERT_TRUE(layout.isWall(col, r)) << col << ", " << r;
                }
            }

        // The centre, its moat and bridge, the start and the goal: the shipped ones.
        LevelLayout centre = layout;
        centre.rows = shipped.layout.rows;
        centre.originX = shipped.layout.originX;
        centre.originZ = shipped.layout.originZ;
        EXPECT_EQ(centre, shipped.layout);
        EXPECT_EQ(plan.start, shipped.start);
        EXPECT_EQ(plan.goal, shipped.goal);

        // Seven keys that count and the decoy first; four to win.
        ASSERT_EQ(plan.keyCount(), 8u);
        EXPECT_FALSE(plan.keys[0].counts);
        for (std::size_t k = 1; k < 8; ++k)
            EXPECT_TRUE(plan.keys[k].counts);
        EXPECT_EQ(plan.keysToWin, 4);

        EXPECT_GE(loopsOutsideTheCentre(layout),
                  recipe.loopsPer100 * recipe.columns * recipe.rows / 100);
    }
}

TEST(MazeGenerator, ASeedGivesOneMazeAndSeedsDiffer) {
    for (MazeSize size : allSizes) {
        SCOPED_TRACE(sizeName(size));
        const LevelPlan first = generated(5, size);
        EXPECT_EQ(generated(5, size), first);
        EXPECT_NE(generated(6, size).layout.rows, first.layout.rows);
    }
}

TEST(MazeGenerator, AnUnfitCandidateGivesWayToTheSeedsNext) {
    // Small mazes often draw keys too close for a long enough walk: the
    // first such seed's maze is the first candidate that is fit.
    std::uint64_t seed = 0;
    while (mazeCandidate(candidateSeed(seed, 0), MazeSize::small) && seed < 100)
        ++seed;
    ASSERT_LT(seed, 100u) << "every small seed's first candidate was fit";
    const auto level = generateLevel(seed, MazeSize::small);
    ASSERT_TRUE(level);
    ASSERT_GT(level->candidate, 0);
    for (int k = 1; k < level->candidate; ++k)
        EXPECT_FALSE(mazeCandidate(candidateSeed(seed, k), MazeSize::small));
    EXPECT_EQ(mazeCandidate(candidateSeed(seed, level->candidate), MazeSize::small), level->plan);
    EXPECT_NE(candidateSeed(seed, 0), candidateSeed(seed, 1));
    EXPECT_NE(candidateSeed(seed, 1), candidateSeed(seed + 1, 0));
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

TEST(MazeGenerator, FixedSeedsKeepTheirMazesUntilTheVersionMoves) {
    // A change to the generator that changes these mazes changes every
    // player's seeds: it moves mazeGeneratorVersion, and these values with it.
    EXPECT_EQ(mazeGeneratorVersion, 2);
    const struct {
        std::uint64_t seed;
        MazeSize size;
        std::uint64_t hash;
    } cases[] = {
        {1, MazeSize::small, 8406546939547213577ull},
        {0xc0ffee, MazeSize::medium, 17798287481606823133ull},
        {dailySeed({2027, 1, 4}), MazeSize::large, 8664516438373192347ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnv1a(formatLevelPlan(generated(c.seed, c.size))), c.hash)
            << seedText(c.seed) << " " << sizeName(c.size);
}

TEST(LevelFormat, AWrittenPlanReadsBackTheSame) {
    std::vector<LevelPlan> plans{shippedLevel()};
    for (MazeSize size : allSizes)
        plans.push_back(generated(9, size));
    plans.front().layout.originX = -45.125f; // a number that needs its digits
    for (const LevelPlan& plan : plans) {
        const std::string text = formatLevelPlan(plan, "a maze\nof two lines");
        EXPECT_EQ(text.rfind("; a maze\n; of two lines\n", 0), 0u);
        const PlanParseResult parsed = parseLevelPlan(text);
        ASSERT_TRUE(parsed.plan) << parsed.error;
        EXPECT_EQ(*parsed.plan, plan);
    }
}

// Seeds swept in blocks, so that the suite runs the blocks side by side.
struct SweepBlock {
    MazeSize size;
    std::uint64_t firstSeed;
};
void PrintTo(const SweepBlock& block, std::ostream* out) {
    *out << sizeName(block.size) << " from " << block.firstSeed;
}
constexpr std::uint64_t seedsPerBlock = 25;
constexpr std::uint64_t blocksPerSize = 8;
// The winning walk takes a search from every key: measured on every fourth
// seed here (maze_tool's sweep measures every one).
constexpr std::uint64_t walkMeasuredEvery = 4;

class MazeSweep : public testing::TestWithParam<SweepBlock> {};

TEST_P(MazeSweep, EveryMazeIsFairByConstructionWalkableAndLongEnough) {
    const auto [size, firstSeed] = GetParam();
    // "About as long as the shipped maze's" for its size, and no shorter.
    const float shortest = 0.9f * winningRouteRatio(shippedLevel());
    for (std::uint64_t seed = firstSeed; seed < firstSeed + seedsPerBlock; ++seed) {
        SCOPED_TRACE("seed " + seedText(seed));
        const auto level = generateLevel(seed, size);
        ASSERT_TRUE(level);
        // No candidate before it was turned away by the rules: the generator
        // builds fair mazes and the check only confirms it.
        for (int k = 0; k < level->candidate; ++k)
            EXPECT_FALSE(mazeCandidate(candidateSeed(seed, k), size)) << "candidate " << k;
        const auto route = planDemoRoute(level->plan);
        ASSERT_TRUE(route) << "the demo finds no way";
        ASSERT_FALSE(route->stops.empty());
        EXPECT_EQ(route->stops.back().kind, RouteStop::Kind::goal);
        if (seed % walkMeasuredEvery == 0) {
            EXPECT_GE(winningRouteRatio(level->plan), shortest);
        }
    }
}

std::vector<SweepBlock> sweepBlocks() {
    std::vector<SweepBlock> blocks;
    for (MazeSize size : allSizes)
        for (std::uint64_t b = 0; b < blocksPerSize; ++b)
            blocks.push_back({size, b * seedsPerBlock});
    return blocks;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MazeSweep, testing::ValuesIn(sweepBlocks()),
                         [](const testing::TestParamInfo<SweepBlock>& info) {
                             return std::string(sizeName(info.param.size)) + "From" +
                                    std::to_string(info.param.firstSeed);
                         });

} // namespace
} // namespace vantreval::level
