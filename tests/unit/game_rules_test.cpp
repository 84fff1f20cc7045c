// The pick-up zones, the decoy key and the goal, as the frame applies them to
// the capsule centre.
#include "app/game/game_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantreval {
namespace {

struct RulesCase {
    std::string name;
    int keysBefore;
    std::vector<glm::dvec3> frames; // one position per frame
    int keysAfter;
    std::vector<std::size_t> taken;
    bool won;
};

// Key 1 is at (-30, -29): its zone is -30.5 < x < -29.5, -30.7 < z < -29.2.
// Key 0 is at (30, 27): 29.45 < x < 30.55, 25.3 < z < 26.8.
const std::vector<RulesCase> rulesCases = {
    {"inside key 1", 0, {{-30.0, 1.75, -29.95}}, 1, {1}, false},
    {"on key 1's left edge", 0, {{-30.5, 1.75, -29.95}}, 0, {}, false},
    {"on key 1's right edge", 0, {{-29.5, 1.75, -29.95}}, 0, {}, false},
    {"on key 1's near edge", 0, {{-30.0, 1.75, -29.2}}, 0, {}, false},
    {"on key 1's far edge", 0, {{-30.0, 1.75, -30.7}}, 0, {}, false},
    {"just inside key 1's near edge", 0, {{-30.0, 1.75, -29.2000001}}, 1, {1}, false},
    // -29.2f is a hair below -29.2: in double precision it lies inside the
    // zone, in single precision it would sit on the edge.
    {"single-precision position near the edge", 0, {{-30.0, 1.75, double(-29.2f)}}, 1, {1}, false},
    {"on the key itself: the zone lies in front of it", 0, {{-30.0, 1.0, -29.0}}, 0, {}, false},
    {"zone is not centred in z", 0, {{-30.0, 1.75, -28.5}}, 0, {}, false},
    {"key height is not tested", 0, {{-30.0, 40.0, -29.95}}, 1, {1}, false},
    {"key 0 vanishes without counting", 0, {{30.0, 1.75, 26.0}}, 0, {0}, false},
    {"key 0's zone is wider", 0, {{30.52, 1.75, 26.0}}, 0, {0}, false},
    {"key 1's zone is not as wide", 0, {{-29.48, 1.75, -29.95}}, 0, {}, false},
    {"a key counts once over many frames",
     0,
     std::vector<glm::dvec3>(120, glm::dvec3{-30.0, 1.75, -29.95}),
     1,
     {1},
     false},
    {"keys 1 and 6 in turn", 0, {{-30.0, 1.75, -29.95}, {52.5, 1.75, -3.0}}, 2, {1, 6}, false},
    {"goal with four keys wins", 4, {{0.0, 1.75, 0.0}}, 4, {}, true},
    {"goal with three keys does nothing", 3, {{0.0, 1.75, 0.0}}, 3, {}, false},
    {"goal's x edge", 4, {{1.2, 1.75, 0.0}}, 4, {}, false},
    {"goal's other x edge", 4, {{-1.2, 1.75, 0.0}}, 4, {}, false},
    {"goal's z edge", 4, {{0.0, 1.75, 1.2}}, 4, {}, false},
    {"goal's other z edge", 4, {{0.0, 1.75, -1.2}}, 4, {}, false},
    {"above the goal", 4, {{0.0, 2.0, 0.0}}, 4, {}, false},
    {"below the goal", 4, {{0.0, -2.0, 0.0}}, 4, {}, false},
    {"just inside the goal's corner", 4, {{1.19, 1.99, -1.19}}, 4, {}, true},
    {"the fourth key, then the goal", 3, {{-30.0, 1.75, -29.95}, {0.0, 1.75, 0.0}}, 4, {1}, true},
    {"three keys at the goal, then the fourth, then the goal",
     3,
     {{0.0, 1.75, 0.0}, {-30.0, 1.75, -29.95}, {0.5, 1.75, 0.5}},
     4,
     {1},
     true},
};

TEST(GameRules, KeyZonesAndGoal) {
    for (const RulesCase& c : rulesCases) {
        SCOPED_TRACE(c.name);
        GameState state;
        state.keysCollected = c.keysBefore;
        for (const glm::dvec3& p : c.frames)
            applyGameRules(state, p);
        EXPECT_EQ(state.keysCollected, c.keysAfter);
        for (std::size_t i = 0; i < level::keyCount; ++i) {
            const bool expected = std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end();
            EXPECT_EQ(state.keyTaken[i], expected) << "key " << i;
        }
        EXPECT_EQ(state.gameWon, c.won);
    }
}

TEST(GameRules, SeveralKeysInOneFrame) {
    // Overlapping zones (the level has none) are all taken in the same frame;
    // the decoy among them still does not count.
    KeyZones zones = levelKeyZones();
    zones[0] = zones[2] = zones[5] = {-1.0, 1.0, -1.0, 1.0};
    GameState state;
    applyGameRules(state, {0.0, 5.0, 0.5}, zones);
    EXPECT_EQ(state.keysCollected, 2);
    EXPECT_TRUE(state.keyTaken[0] && state.keyTaken[2] && state.keyTaken[5]);
    EXPECT_FALSE(state.gameWon); // the goal's height band is not met at y = 5
}

TEST(GameRules, WinStaysAndDelayCountsFromTheWinTime) {
    GameState state;
    state.keysCollected = 4;
    applyGameRules(state, {0.0, 1.75, 0.0});
    ASSERT_TRUE(state.gameWon);
    applyGameRules(state, {20.0, 1.75, 20.0});
    EXPECT_TRUE(state.gameWon) << "walking away does not undo the win";

    EXPECT_FALSE(winDelayOver(state, 100.0f)) << "no win time taken yet";
    state.winTime = 30.0f;
    EXPECT_FALSE(winDelayOver(state, 44.99f));
    EXPECT_TRUE(winDelayOver(state, 45.0f));
    EXPECT_FALSE(winDelayOver(GameState{}, 1000.0f));
}

} // namespace
} // namespace vantreval
