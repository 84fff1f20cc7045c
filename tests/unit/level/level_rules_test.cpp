// The level rules: what they catch on small fixtures, that the shipped maze
// and generated ones meet them, and that the geometry built from a layout
// agrees with what they read on it.
#include "assetgen/geometry/mesh_query.h"
#include "level/level_rule_check.h"
#include "level/level_rules.h"
#include "level/maze_choice.h"
#include "level/maze_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

namespace assetgen {
namespace {

using namespace vantreval::level;
namespace facts = vantreval::level;

const LevelLayout& shippedLayout() {
    return shippedLevel().layout;
}

const MazeMeshes& shippedMaze() {
    static const MazeMeshes meshes = buildMazeMeshes(shippedLayout());
    return meshes;
}

// Small layouts showing what the rules catch.
LevelLayout fixture(std::vector<std::string> rows) {
    std::string text = "origin_x = -10\norigin_z = -10\nmap:\n";
    for (const auto& r : rows)
        text += r + "\n";
    auto parsed = parseLevelLayout(text);
    EXPECT_TRUE(parsed.layout) << parsed.error;
    return parsed.layout.value_or(LevelLayout{});
}

TEST(LevelRuleChecks, FlagNarrowPassagesAndWalledOffSpots) {
    const LevelLayout layout = fixture({"#########", "#...#...#", "#.......#", "#.......#",
                                        "#.......#", "#...#..##", "#########"});
    // The two rooms join through a three-wide gap, but the right room's bottom
    // row is only two wide next to its notch.
    const auto narrow = narrowFloorCells(layout);
    EXPECT_EQ(narrow, (std::vector<glm::ivec2>{{5, 5}, {6, 5}}));

    const WalkGrid grid(layout, WalkOptions{});
    const auto from = grid.distancesFrom(grid.nearestSample({-7.5f, -7.5f}));
    // The far room is reached through the gap; a sample inside a wall is not.
    const auto far = grid.nearestSample({-3.0f, -8.0f});
    EXPECT_GT(from[grid.index(far.x, far.y)], 4.0f);
    const auto wall = grid.nearestSample({-5.5f, -8.5f});
    EXPECT_FALSE(grid.standable(wall.x, wall.y));
    EXPECT_LT(from[grid.index(wall.x, wall.y)], 0.0f);
}

TEST(LevelRuleChecks, MoatSupportDependsOnBridgeAndMargin) {
    LevelLayout layout; // moat 2.5 .. 6.5, bridge to the west, 2.6 wide
    EXPECT_TRUE(isSupported(layout, {0.0f, 0.0f}, false, 0.5f));
    EXPECT_FALSE(isSupported(layout, {4.5f, 0.0f}, true, 0.5f));   // over lava
    EXPECT_TRUE(isSupported(layout, {-4.5f, 0.0f}, true, 0.5f));   // on the bridge
    EXPECT_FALSE(isSupported(layout, {-4.5f, 0.0f}, false, 0.5f)); // no bridge there
    EXPECT_FALSE(isSupported(layout, {-4.5f, 1.0f}, true, 0.5f));  // too near its edge
    EXPECT_FALSE(isSupported(layout, {6.8f, 0.0f}, false, 0.5f));  // hanging over the edge
    EXPECT_TRUE(isSupported(layout, {6.8f, 0.0f}, false, -0.5f));
}

// The capsule standing at (x, z) in a maze's geometry: on the floor, clear of the walls.
void expectCapsuleFits(const MazeMeshes& maze, float x, float z, const std::string& what) {
    const auto ground = surfaceBelow(maze.floor, x, z, 1.0f);
    ASSERT_TRUE(ground) << what << ": no floor under (" << x << ", " << z << ")";
    EXPECT_FLOAT_EQ(*ground, 0.0f) << what;
    const float centreY = *ground + facts::standingCentreHeight;
    const float half = facts::capsuleHeight * 0.5f;
    const float clearance =
        distanceToSegment(maze.walls, {x, centreY - half, z}, {x, centreY + half, z});
    EXPECT_GE(clearance, facts::capsuleRadius + facts::contactOffset)
        << what << " at (" << x << ", " << z << ")";
}

// The rules are read on the layout; the level's geometry, built from it, must
// agree: the start and each key's nearest pick-up spot leave the capsule room,
// and nothing of the maze catches a fall into the moat.
TEST(LevelRules, TheShippedMazeAndGeneratedOnesPassAndTheirGeometryAgrees) {
    std::vector<std::pair<std::string, LevelPlan>> levels{{"shipped", shippedLevel()}};
    for (MazeSize size : {MazeSize::small, MazeSize::medium, MazeSize::large})
        levels.emplace_back(std::string(sizeName(size)), generateLevel(7, size).value().plan);
    for (const auto& [name, plan] : levels) {
        SCOPED_TRACE(name);
        EXPECT_EQ(levelRuleViolations(plan), std::vector<std::string>{});
        const MazeMeshes maze = name == "shipped" ? shippedMaze() : buildMazeMeshes(plan.layout);
        expectCapsuleFits(maze, plan.start.x, plan.start.z, "start");
        const WalkGrid grid(plan.layout, WalkOptions{});
        const auto fromStart = grid.distancesFrom(grid.nearestSample({plan.start.x, plan.start.z}));
        for (std::size_t k = 0; k < plan.keyCount(); ++k) {
            const ZoneReach reach = nearestInZone(grid, fromStart, plan.keys[k].zone);
            ASSERT_GE(reach.distance, 0.0f);
            const glm::vec2 p = grid.point(reach.sample.x, reach.sample.y);
            expectCapsuleFits(maze, p.x, p.y, "key " + std::to_string(k) + " pick-up spot");
        }
        const LevelLayout& layout = plan.layout;
        for (float r : {layout.islandRadius + 0.3f, 4.5f, layout.moatOuterRadius - 0.3f})
            for (float a = 0.0f; a < 6.28f; a += 0.7f) {
                const float x = r * std::cos(a), z = r * std::sin(a);
                EXPECT_FALSE(surfaceBelow(maze.floor, x, z, 10.0f) ||
                             surfaceBelow(maze.walls, x, z, 10.0f))
                    << "something solid in the moat at r = " << r;
            }
    }
}

// A small fair level, and one change to it for each rule: the change must be
// named by the rule it breaks.
const char* const fairFixture = R"(origin_x = -11
origin_z = -11
start = 5 2 5
key = -6 1 9 decoy
key = 13.5 1 10
keys_to_win = 1
map:
###########################
#.........................#
#.........................#
#.........................#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#.....................#...#
#...............S.....#...#
#.....................#...#
#.....................#...#
#.....................#...#
#....0................#...#
#.....................#.1.#
###########################
)";

void setSquare(LevelPlan& plan, int column, int row, char c) {
    plan.layout.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = c;
}

// Moves key 1 (the counting one), its pick-up strip and its marker.
void moveKey(LevelPlan& plan, glm::vec3 to) {
    const glm::ivec2 from = plan.layout.cellOf(plan.keys[1].position.x, plan.keys[1].position.z);
    setSquare(plan, from.x, from.y, '.');
    plan.keys[1].position = to;
    plan.keys[1].zone = pickUpZone(to, keyZoneHalfWidth);
    const glm::ivec2 cell = plan.layout.cellOf(to.x, to.z);
    setSquare(plan, cell.x, cell.y, '1');
}

TEST(LevelRules, EachBrokenFixtureIsNamedByTheRuleItBreaks) {
    const PlanParseResult parsed = parseLevelPlan(fairFixture);
    ASSERT_TRUE(parsed.plan) << parsed.error;
    EXPECT_EQ(levelRuleViolations(*parsed.plan), std::vector<std::string>{});

    const struct {
        const char* change;
        std::function<void(LevelPlan&)> apply;
        const char* violation;
    } cases[] = {
        {"a wall narrows the corridor", [](LevelPlan& p) { setSquare(p, 23, 10, '#'); },
         "a passage narrower than 3 m at column 24, row 10"},
        {"a hole in the outer wall", [](LevelPlan& p) { setSquare(p, 5, 0, ' '); },
         "the maze is open to the outside at column 5, row 1"},
        {"a pillar by the moat", [](LevelPlan& p) { setSquare(p, 10, 4, '#'); },
         "the square around the moat is not all floor at column 10, row 4"},
        {"the start away from its marker",
         [](LevelPlan& p) {
             p.start = {-5.0f, 2.0f, 5.0f};
         },
         "marker 'S' is not at column 6, row 16 alone"},
        {"the start over the lava",
         [](LevelPlan& p) {
             setSquare(p, 16, 16, '.');
             setSquare(p, 15, 11, 'S');
             p.start = {4.0f, 2.0f, 0.0f};
         },
         "the start is not on open floor"},
        {"the start dropped from too low", [](LevelPlan& p) { p.start.y = 0.5f; },
         "the start lies inside the floor"},
        {"a marker without its key", [](LevelPlan& p) { setSquare(p, 2, 2, '5'); },
         "marker '5' names no key"},
        {"more keys to win than count", [](LevelPlan& p) { p.keysToWin = 2; },
         "keys that count: 1, keys to win: 2"},
        {"more keys than markers", [](LevelPlan& p) { p.keys.resize(9, p.keys[0]); },
         "9 keys, more than the map can mark"},
        {"the corridor walled off",
         [](LevelPlan& p) {
             for (int row = 1; row <= 3; ++row)
                 setSquare(p, 22, row, '#');
         },
         "key 1's pick-up zone cannot be reached on foot"},
        {"a key whose strip lies in the wall",
         [](LevelPlan& p) {
             moveKey(p, {13.5f, 1.0f, -9.5f});
         },
         "key 1's pick-up zone cannot be reached on foot"},
        {"a moat narrow enough to step over", [](LevelPlan& p) { p.layout.moatOuterRadius = 3.2f; },
         "the goal can be reached without the bridge"},
        {"a moat narrow enough to jump", [](LevelPlan& p) { p.layout.moatOuterRadius = 5.5f; },
         "a jump clears the moat"},
        {"a bridge too narrow to walk", [](LevelPlan& p) { p.layout.bridgeWidth = 1.0f; },
         "the goal cannot be reached over the bridge"},
        {"an island above the goal", [](LevelPlan& p) { p.layout.islandTop = 1.0f; },
         "a player standing on the island is above the goal"},
        {"a deck too high to step on", [](LevelPlan& p) { p.layout.bridgeDeckTop = 0.6f; },
         "the bridge's deck is too high to step onto"},
        {"a shallow pit", [](LevelPlan& p) { p.layout.pitDepth = 4.0f; },
         "a fall into the moat lands before the player starts again"},
    };
    for (const auto& c : cases) {
        LevelPlan plan = *parsed.plan;
        c.apply(plan);
        const std::vector<std::string> found = levelRuleViolations(plan);
        EXPECT_TRUE(std::any_of(
            found.begin(), found.end(),
            [&](const std::string& v) { return v.find(c.violation) != std::string::npos; }))
            << c.change << ": expected \"" << c.violation << "\", got "
            << testing::PrintToString(found);
    }
}

TEST(ShippedLevel, RouteThroughAllKeysIsReported) {
    const RouteSummary route = shortestRoute(shippedLevel());
    const RouteSummary winning = shortestWinningRoute(shippedLevel());
    ASSERT_TRUE(route.complete && winning.complete);
    std::cout << "[ level ] " << shippedLayout().columns() << " x " << shippedLayout().rowCount()
              << " m; shortest walk start -> all eight keys -> goal: " << route.length
              << " m; the shortest that wins (four counting keys): " << winning.length << " m"
              << std::endl;
    EXPECT_GT(route.length, 200.0f); // a maze worth exploring, not a hallway
    // Four of the seven counting keys, whichever are nearest: shorter than all
    // eight, longer than a straight dash to the farthest key and back.
    EXPECT_LT(winning.length, route.length);
    EXPECT_GT(winning.length, 150.0f);
}

} // namespace
} // namespace assetgen
