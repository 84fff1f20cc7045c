// The pick-up zones, the decoy key and the goal, as the frame applies them to
// the capsule centre.
#include "run/game_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vantreval {
namespace {

const level::LevelPlan& plan = level::shippedLevel();
const std::size_t keyCount = plan.keyCount();

// A point in key i's pick-up zone, at a standing capsule's height.
glm::dvec3 inZone(std::size_t i) {
    const level::Zone z = plan.keys[i].zone;
    return {(z.minX + z.maxX) / 2, 1.75, (z.minZ + z.maxZ) / 2};
}

// The one place the shipped level's numbers are written out: every other case
// takes its points from the plan itself.
TEST(GameRules, TheShippedLevelKeepsItsKeysAndZones) {
    const glm::vec3 positions[] = {{30.0f, 1.0f, 27.0f},  {-30.0f, 1.0f, -29.0f},
                                   {-30.0f, 1.0f, 29.0f}, {30.0f, 1.0f, -29.0f},
                                   {-8.0f, 1.0f, 34.75f}, {-5.0f, 1.0f, -40.25f},
                                   {52.5f, 1.0f, -2.0f},  {-41.25f, 1.0f, -3.0f}};
    ASSERT_EQ(keyCount, std::size(positions));
    EXPECT_EQ(plan.keysToWin, 4);
    EXPECT_EQ(plan.start, glm::vec3(5.0f, 2.0f, 5.0f));
    for (std::size_t i = 0; i < keyCount; ++i) {
        SCOPED_TRACE(i);
        const glm::dvec3 k = positions[i];
        EXPECT_EQ(plan.keys[i].position, positions[i]);
        EXPECT_EQ(plan.keys[i].counts, i != 0) << "key 0 is the decoy";
        const double halfWidth = i == 0 ? 0.55 : 0.5; // the decoy's is wider
        const level::Zone z = plan.keys[i].zone;
        EXPECT_DOUBLE_EQ(z.minX, k.x - halfWidth);
        EXPECT_DOUBLE_EQ(z.maxX, k.x + halfWidth);
        // In front of the key, not centred on it: 1.7 to 0.2 below it in z.
        EXPECT_DOUBLE_EQ(z.minZ, k.z - 1.7);
        EXPECT_DOUBLE_EQ(z.maxZ, k.z - 0.2);
    }
    EXPECT_DOUBLE_EQ(plan.goal.minX, -1.2);
    EXPECT_DOUBLE_EQ(plan.goal.maxX, 1.2);
    EXPECT_DOUBLE_EQ(plan.goal.minZ, -1.2);
    EXPECT_DOUBLE_EQ(plan.goal.maxZ, 1.2);
    EXPECT_DOUBLE_EQ(plan.goalMinY, -2.0);
    EXPECT_DOUBLE_EQ(plan.goalMaxY, 2.0);
}

// Points on each edge of a zone (outside: the comparisons are strict) and a
// hair inside each edge, with the other coordinate at the zone's middle.
struct EdgePoint {
    const char* edge;
    double x, z;
    bool inside;
};

std::vector<EdgePoint> edgePoints(const level::Zone& z) {
    const double midX = (z.minX + z.maxX) / 2, midZ = (z.minZ + z.maxZ) / 2;
    auto in = [](double edge, double towards) { return std::nextafter(edge, towards); };
    return {{"min x", z.minX, midZ, false},
            {"max x", z.maxX, midZ, false},
            {"min z", midX, z.minZ, false},
            {"max z", midX, z.maxZ, false},
            {"in min x", in(z.minX, midX), midZ, true},
            {"in max x", in(z.maxX, midX), midZ, true},
            {"in min z", midX, in(z.minZ, midZ), true},
            {"in max z", midX, in(z.maxZ, midZ), true}};
}

TEST(GameRules, EachKeyIsTakenInsideItsZoneAndNotOnItsEdges) {
    for (std::size_t i = 0; i < keyCount; ++i) {
        for (const EdgePoint& p : edgePoints(plan.keys[i].zone)) {
            SCOPED_TRACE("key " + std::to_string(i) + ", " + p.edge);
            GameState state = startingState(plan);
            applyGameRules(state, plan, {p.x, 1.75, p.z});
            for (std::size_t j = 0; j < keyCount; ++j)
                EXPECT_EQ(state.keyTaken[j], p.inside && j == i) << "key " << j;
            // The decoy vanishes but does not count.
            EXPECT_EQ(state.keysCollected, p.inside && plan.keys[i].counts ? 1 : 0);
        }
    }
}

TEST(GameRules, TheGoalWinsInsideItsAreaAndHeightBandOnly) {
    const level::Zone goal = plan.goal;
    const double y = (plan.goalMinY + plan.goalMaxY) / 2;
    for (const EdgePoint& p : edgePoints(goal)) {
        SCOPED_TRACE(p.edge);
        GameState state = startingState(plan);
        state.keysCollected = plan.keysToWin;
        applyGameRules(state, plan, {p.x, y, p.z});
        EXPECT_EQ(state.gameWon, p.inside);
    }
    struct Height {
        double y;
        bool wins;
    };
    for (const Height h : {Height{plan.goalMinY, false}, Height{plan.goalMaxY, false},
                           Height{std::nextafter(plan.goalMinY, 0.0), true},
                           Height{std::nextafter(plan.goalMaxY, 0.0), true}}) {
        SCOPED_TRACE(h.y);
        GameState state = startingState(plan);
        state.keysCollected = plan.keysToWin;
        applyGameRules(state, plan, {0.0, h.y, 0.0});
        EXPECT_EQ(state.gameWon, h.wins);
    }
}

struct RulesCase {
    std::string name;
    int keysBefore;
    std::vector<glm::dvec3> frames; // one position per frame
    int keysAfter;
    std::vector<std::size_t> taken;
    bool won;
};

const glm::dvec3 atGoal{0.0, 1.75, 0.0};

std::vector<RulesCase> rulesCases() {
    const glm::dvec3 key1 = inZone(1);
    const level::Zone zone1 = plan.keys[1].zone;
    return {
        // Key 1's near edge is -29.2; -29.2f is a hair below it: inside in
        // double precision, on the edge in single precision.
        {"single-precision position near the edge",
         0,
         {{key1.x, 1.75, double(static_cast<float>(zone1.maxZ))}},
         1,
         {1},
         false},
        {"on the key itself: the zone lies in front of it",
         0,
         {plan.keys[1].position},
         0,
         {},
         false},
        {"key height is not tested", 0, {{key1.x, 40.0, key1.z}}, 1, {1}, false},
        {"a key counts once over many frames",
         0,
         std::vector<glm::dvec3>(120, key1),
         1,
         {1},
         false},
        {"keys 1 and 6 in turn", 0, {key1, inZone(6)}, 2, {1, 6}, false},
        {"goal with four keys wins", 4, {atGoal}, 4, {}, true},
        {"goal with three keys does nothing", 3, {atGoal}, 3, {}, false},
        {"the fourth key, then the goal", 3, {key1, atGoal}, 4, {1}, true},
        {"three keys at the goal, then the fourth, then the goal",
         3,
         {atGoal, key1, {0.5, 1.75, 0.5}},
         4,
         {1},
         true},
    };
}

TEST(GameRules, KeysCountOnceAndTheGoalWantsFour) {
    for (const RulesCase& c : rulesCases()) {
        SCOPED_TRACE(c.name);
        GameState state = startingState(plan);
        state.keysCollected = c.keysBefore;
        for (const glm::dvec3& p : c.frames)
            applyGameRules(state, plan, p);
        EXPECT_EQ(state.keysCollected, c.keysAfter);
        for (std::size_t i = 0; i < keyCount; ++i) {
            const bool expected = std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end();
            EXPECT_EQ(state.keyTaken[i], expected) << "key " << i;
        }
        EXPECT_EQ(state.gameWon, c.won);
    }
}

TEST(GameRules, SeveralKeysInOneFrame) {
    // Overlapping zones (the level has none) are all taken in the same frame;
    // the decoy among them still does not count.
    level::LevelPlan overlapping = plan;
    for (const std::size_t i : {0, 2, 5})
        overlapping.keys[i].zone = {-1.0, 1.0, -1.0, 1.0};
    GameState state = startingState(overlapping);
    applyGameRules(state, overlapping, {0.0, 5.0, 0.5});
    EXPECT_EQ(state.keysCollected, 2);
    EXPECT_TRUE(state.keyTaken[0] && state.keyTaken[2] && state.keyTaken[5]);
    EXPECT_FALSE(state.gameWon); // the goal's height band is not met at y = 5
}

TEST(GameRules, KeysShowUntilTakenOrUntilFourCountThenTheBridgeShows) {
    GameState state = startingState(plan);
    state.keyTaken[0] = state.keyTaken[3] = true;
    state.keysCollected = plan.keysToWin - 1;
    EXPECT_FALSE(keyVisible(state, 0));
    EXPECT_TRUE(keyVisible(state, 1));
    EXPECT_EQ(visibleKeyCount(state), static_cast<int>(keyCount) - 2);
    EXPECT_FALSE(bridgeVisible(state));
    state.keysCollected = plan.keysToWin;
    EXPECT_FALSE(keyVisible(state, 1)); // untaken keys go too
    EXPECT_EQ(visibleKeyCount(state), 0);
    EXPECT_TRUE(bridgeVisible(state));
}

TEST(GameRules, WinStaysWhenThePlayerWalksAway) {
    GameState state = startingState(plan);
    state.keysCollected = 4;
    applyGameRules(state, plan, atGoal);
    ASSERT_TRUE(state.gameWon);
    applyGameRules(state, plan, {20.0, 1.75, 20.0});
    EXPECT_TRUE(state.gameWon) << "walking away does not undo the win";
}

} // namespace
} // namespace vantreval
