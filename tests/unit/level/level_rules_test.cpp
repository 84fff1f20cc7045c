// The rules the shipped maze must meet, checked on its layout and on the
// geometry the generator builds from it.
#include "assetgen/geometry/mesh_query.h"
#include "level/level_rules.h"
#include "level/maze_geometry.h"

#include <gtest/gtest.h>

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

// The capsule standing at (x, z): its floor height, and its clearance from the walls.
void expectCapsuleFits(float x, float z, const std::string& what) {
    const auto ground = surfaceBelow(shippedMaze().floor, x, z, 1.0f);
    ASSERT_TRUE(ground) << what << ": no floor under (" << x << ", " << z << ")";
    EXPECT_FLOAT_EQ(*ground, 0.0f) << what;
    const float centreY = *ground + facts::standingCentreHeight;
    const float half = facts::capsuleHeight * 0.5f;
    const float clearance =
        distanceToSegment(shippedMaze().walls, {x, centreY - half, z}, {x, centreY + half, z});
    EXPECT_GE(clearance, facts::capsuleRadius + facts::contactOffset)
        << what << " at (" << x << ", " << z << ")";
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

TEST(ShippedLevel, StartIsOnFloorInTheOpen) {
    const LevelLayout& layout = shippedLayout();
    const auto& start = shippedLevel().start;
    EXPECT_EQ(layout.markerCells('S'), std::vector<glm::ivec2>{layout.cellOf(start.x, start.z)});
    const WalkGrid grid(layout, WalkOptions{});
    const auto s = grid.nearestSample({start.x, start.z});
    EXPECT_TRUE(grid.standable(s.x, s.y));
    expectCapsuleFits(start.x, start.z, "start");
    // Dropped at y = 2, the capsule's bottom is above the floor.
    EXPECT_GT(start.y - facts::capsuleHeight * 0.5f - facts::capsuleRadius, 0.0f);
}

TEST(ShippedLevel, CorridorsLeaveTheCapsuleRoom) {
    const auto narrow = narrowFloorCells(shippedLayout());
    for (const auto& cell : narrow)
        ADD_FAILURE() << "floor at column " << cell.x << ", row " << cell.y
                      << " lies in a passage narrower than 3 m";
    const glm::vec2 lo = shippedLayout().cellCorner(0, 0);
    const float half = shippedLayout().centreSquareHalf();
    for (float z = -half + 0.5f; z < half; z += 1.0f)
        for (float x = -half + 0.5f; x < half; x += 1.0f) {
            const glm::ivec2 c = shippedLayout().cellOf(x, z);
            EXPECT_TRUE(shippedLayout().isFloor(c.x, c.y))
                << "the moat's square needs floor at " << x << ", " << z << " (map corner " << lo.x
                << ")";
        }
}

TEST(ShippedLevel, EveryKeyCanBePickedUpOnFoot) {
    const LevelLayout& layout = shippedLayout();
    const WalkGrid grid(layout, WalkOptions{}); // walking, no boost, whole footprint on ground
    const auto& start = shippedLevel().start;
    const auto fromStart = grid.distancesFrom(grid.nearestSample({start.x, start.z}));
    for (std::size_t k = 0; k < shippedLevel().keyCount(); ++k) {
        SCOPED_TRACE("key " + std::to_string(k));
        const glm::vec3& key = shippedLevel().keys[k].position;
        EXPECT_EQ(layout.markerCells(static_cast<char>('0' + k)),
                  std::vector<glm::ivec2>{layout.cellOf(key.x, key.z)});
        const glm::ivec2 keyCell = layout.cellOf(key.x, key.z);
        EXPECT_TRUE(layout.isFloor(keyCell.x, keyCell.y)) << "the key itself is in a wall";
        const facts::Zone zone = shippedLevel().keys[k].zone;
        const ZoneReach reach =
            nearestInZone(grid, fromStart, static_cast<float>(zone.minX),
                          static_cast<float>(zone.maxX), static_cast<float>(zone.minZ),
                          static_cast<float>(zone.maxZ));
        ASSERT_GE(reach.distance, 0.0f) << "pick-up zone unreachable";
        const glm::vec2 p = grid.point(reach.sample.x, reach.sample.y);
        expectCapsuleFits(p.x, p.y, "key " + std::to_string(k) + " pick-up spot");
    }
}

TEST(ShippedLevel, GoalIsReachedOnlyOverTheBridge) {
    const LevelLayout& layout = shippedLayout();
    const auto& start = shippedLevel().start;
    const facts::Zone goal = shippedLevel().goal;
    auto goalDistance = [&](const WalkOptions& options) {
        const WalkGrid grid(layout, options);
        const auto from = grid.distancesFrom(grid.nearestSample({start.x, start.z}));
        return nearestInZone(grid, from, static_cast<float>(goal.minX),
                             static_cast<float>(goal.maxX), static_cast<float>(goal.minZ),
                             static_cast<float>(goal.maxZ))
            .distance;
    };
    EXPECT_GE(goalDistance({true, facts::capsuleRadius}), 0.0f)
        << "goal unreachable over the bridge";
    // Without the bridge, even a capsule hanging over the edges cannot get there...
    EXPECT_LT(goalDistance({false, -facts::capsuleRadius}), 0.0f);
    // ...nor jump the moat.
    const float gap = layout.moatOuterRadius - layout.islandRadius - 2.0f * facts::capsuleRadius;
    EXPECT_LT(longestJump(layout.islandTop), gap);
    // Standing on the island or the bridge keeps the capsule centre inside the goal's height.
    EXPECT_LT(layout.islandTop + facts::standingCentreHeight, facts::goalMaxY);
    EXPECT_LT(layout.bridgeDeckTop + facts::standingCentreHeight, facts::goalMaxY);
    EXPECT_LT(layout.bridgeDeckTop, facts::stepOffset); // stepping onto the deck from the floor
    // Nothing of the maze catches a fall into the moat before the respawn height.
    for (float r : {layout.islandRadius + 0.3f, 4.5f, layout.moatOuterRadius - 0.3f})
        for (float a = 0.0f; a < 6.28f; a += 0.7f) {
            const auto hit =
                surfaceBelow(shippedMaze().floor, r * std::cos(a), r * std::sin(a), 10.0f);
            const auto wallHit =
                surfaceBelow(shippedMaze().walls, r * std::cos(a), r * std::sin(a), 10.0f);
            EXPECT_FALSE(hit || wallHit) << "something solid in the moat at r = " << r;
        }
    EXPECT_LT(-layout.pitDepth, facts::fallLimit);
}

TEST(ShippedLevel, RouteThroughAllKeysIsReported) {
    const RouteSummary route = shortestRoute(shippedLevel());
    ASSERT_TRUE(route.complete);
    std::cout << "[ level ] " << shippedLayout().columns() << " x " << shippedLayout().rowCount()
              << " m; shortest walk start -> all eight keys -> goal: " << route.allKeysAndGoal
              << " m" << std::endl;
    EXPECT_GT(route.allKeysAndGoal, 200.0f); // a maze worth exploring, not a hallway
}

} // namespace
} // namespace assetgen
