#include "level/cell_sight.h"
#include "level/maze_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantreval::level {
namespace {

LevelLayout layoutOf(const std::vector<std::string>& rows) {
    LevelLayout layout;
    layout.rows = rows;
    layout.wallHeight = 3.0f;
    return layout;
}

// A ring corridor around a closed block with a hollow cell in its middle.
const std::vector<std::string> ringMap = {
    "#######", //
    "#.....#", //
    "#.###.#", //
    "#.#.#.#", //
    "#.###.#", //
    "#.....#", //
    "#######", //
};

// Every cell a ray from `eye` passes through, up to and with the first wall
// it meets, walked cell by cell (no step can jump a corner).
std::set<std::pair<int, int>> cellsRaysReach(const LevelLayout& layout, glm::dvec2 eye,
                                              int rays) {
    std::set<std::pair<int, int>> reached;
    for (int i = 0; i < rays; ++i) {
        const double angle = (i + 0.37) * 2.0 * M_PI / rays;
        const glm::dvec2 d(std::cos(angle), std::sin(angle));
        glm::ivec2 cell(static_cast<int>(std::floor(eye.x)), static_cast<int>(std::floor(eye.y)));
        const glm::ivec2 step(d.x > 0 ? 1 : -1, d.y > 0 ? 1 : -1);
        glm::dvec2 next((cell.x + (step.x > 0 ? 1 : 0) - eye.x) / d.x,
                        (cell.y + (step.y > 0 ? 1 : 0) - eye.y) / d.y);
        const glm::dvec2 delta(std::abs(1.0 / d.x), std::abs(1.0 / d.y));
        for (int n = 0; n < 1000; ++n) {
            if (cell.x < -1 || cell.y < -1 || cell.x > layout.columns() ||
                cell.y > layout.rowCount())
                break; // past the margin the sight looks at
            reached.insert({cell.x, cell.y});
            if (n > 0 && layout.isWall(cell.x, cell.y)) break;
            if (next.x < next.y) {
                cell.x += step.x;
                next.x += delta.x;
            } else {
                cell.y += step.y;
                next.y += delta.y;
            }
        }
    }
    return reached;
}

TEST(CellSight, WallsHideWhatLiesBehindThem) {
    const LevelLayout layout = layoutOf(ringMap);
    struct Case {
        glm::vec2 eye;
        glm::ivec2 cell;
        bool seen;
    };
    const Case cases[] = {
        {{1.5f, 1.5f}, {5, 1}, true},  // along the corridor
        {{1.5f, 1.5f}, {1, 5}, true},  // along the other arm
        {{1.5f, 1.5f}, {6, 1}, true},  // the far wall at the corridor's end
        {{1.5f, 1.5f}, {3, 3}, false}, // walled in
        {{1.5f, 1.5f}, {5, 5}, false}, // round the block's far corner
        {{1.5f, 1.5f}, {4, 4}, false}, // the block's far side
        {{1.5f, 1.5f}, {2, 2}, true},  // the block's near corner
        {{5.5f, 3.5f}, {1, 3}, false}, // across the block
        {{5.5f, 3.5f}, {5, 5}, true},
        {{5.5f, 3.5f}, {7, 3}, false}, // the margin behind the outer wall
        {{-0.5f, 3.5f}, {-1, 0}, true}, // outside the map, along its edge
        {{-0.5f, 3.5f}, {1, 3}, false}, // ...and the outer wall hides the inside
    };
    CellSight sight;
    for (const Case& c : cases) {
        sight.look(layout, c.eye, 0.0f);
        EXPECT_EQ(sight.seen(c.cell.x, c.cell.y), c.seen)
            << "eye " << c.eye.x << "," << c.eye.y << " cell " << c.cell.x << "," << c.cell.y;
    }
}

TEST(CellSight, NothingARayReachesIsMissed) {
    // A generated maze, and eyes anywhere in it, on cell edges and corners too.
    const std::optional<GeneratedLevel> generated = generateLevel(7, MazeSize::small);
    ASSERT_TRUE(generated);
    LevelLayout layout = generated->plan.layout;
    layout.originX = layout.originZ = 0.0f; // the rays walk in map cells
    std::mt19937 random(11);
    std::uniform_real_distribution<double> across(0.0, 1.0);
    std::vector<glm::dvec2> eyes;
    for (int n = 0; n < 40; ++n) {
        const glm::dvec2 eye(across(random) * layout.columns(), across(random) * layout.rowCount());
        // Some on a cell's corner or edge.
        if (n % 4 == 0) eyes.push_back(glm::floor(eye));
        else if (n % 4 == 1) eyes.push_back({std::floor(eye.x), eye.y});
        else eyes.push_back(eye);
    }
    CellSight sight;
    int hiddenSomewhere = 0;
    for (const glm::dvec2& eye : eyes) {
        sight.look(layout, glm::vec2(eye), 0.0f);
        for (const auto& [c, r] : cellsRaysReach(layout, eye, 3000))
            EXPECT_TRUE(sight.seen(c, r)) << "eye " << eye.x << "," << eye.y << " cell " << c
                                          << "," << r;
        for (int r = 0; r < layout.rowCount(); ++r)
            for (int c = 0; c < layout.columns(); ++c)
                hiddenSomewhere += !sight.seen(c, r);
    }
    // A sight that saw everything would pass the above: most cells are hidden.
    EXPECT_GT(hiddenSomewhere, eyes.size() * layout.columns() * layout.rowCount() / 2);
}

TEST(CellSight, WallsInsideTheClearanceHideNothing) {
    const LevelLayout layout = layoutOf(ringMap);
    CellSight sight;
    // Right against the block's west face: within the clearance it could be
    // cut open by the near plane.
    sight.look(layout, {1.95f, 3.5f}, 0.1f);
    EXPECT_TRUE(sight.seen(3, 3));
    sight.look(layout, {1.95f, 3.5f}, 0.01f);
    EXPECT_FALSE(sight.seen(3, 3));
}

TEST(CellSight, BoxesTouchTheCellsOnBothSidesOfAnEdge) {
    const LevelLayout layout = layoutOf(ringMap);
    CellSight sight;
    sight.look(layout, {1.5f, 1.5f}, 0.0f);
    ASSERT_FALSE(sight.seen(3, 3));
    ASSERT_FALSE(sight.seen(4, 4));
    ASSERT_TRUE(sight.seen(2, 2));
    EXPECT_FALSE(sight.anySeenTouching({3.2f, 3.2f}, {3.8f, 3.8f})); // inside the hollow
    EXPECT_TRUE(sight.anySeenTouching({3.0f, 3.0f}, {3.5f, 3.5f}));  // its corner is (2, 2)'s
    EXPECT_FALSE(sight.anySeenTouching({3.2f, 3.2f}, {4.5f, 4.5f})); // four hidden cells
    sight.seeAll();
    EXPECT_TRUE(sight.anySeenTouching({3.2f, 3.2f}, {3.8f, 3.8f}));
}

TEST(CellSight, OnlyAnEyeBetweenFloorAndWallTopsIsHiddenFrom) {
    const LevelLayout layout = layoutOf(ringMap); // walls 3 high
    EXPECT_TRUE(wallsHideFrom(layout, 1.7f));
    EXPECT_FALSE(wallsHideFrom(layout, 3.0f));
    EXPECT_FALSE(wallsHideFrom(layout, 5.0f));
    EXPECT_FALSE(wallsHideFrom(layout, -0.5f));
}

} // namespace
} // namespace vantreval::level
