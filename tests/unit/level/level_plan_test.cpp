// A level file's own lines: the start, the keys, the keys that win.
#include "level/level_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace vantreval::level {
namespace {

const std::string smallMap = "map:\n#####\n#S.0#\n#####\n";

TEST(LevelPlanParse, ReadsTheStartTheKeysInOrderAndTheirZones) {
    const PlanParseResult parsed = parseLevelPlan("start = 1.5 2 -3\n"
                                                  "key = 4 1 6.25 decoy\n"
                                                  "key = -7.5 1 8\n"
                                                  "keys_to_win = 1\n" +
                                                  smallMap);
    ASSERT_TRUE(parsed.plan) << parsed.error;
    const LevelPlan& plan = *parsed.plan;
    EXPECT_EQ(plan.start, glm::vec3(1.5f, 2.0f, -3.0f));
    // Stops the test before keys[0] and keys[1] are read from a shorter list.
    ASSERT_EQ(plan.keyCount(), 2u);
    EXPECT_FALSE(plan.keys[0].counts);
    EXPECT_TRUE(plan.keys[1].counts);
    EXPECT_EQ(plan.keys[1].position, glm::vec3(-7.5f, 1.0f, 8.0f));
    // The x bounds are the key's x less or plus a half width, and a decoy has its own one.
    EXPECT_DOUBLE_EQ(plan.keys[0].zone.minX, 4.0 - decoyZoneHalfWidth);
    EXPECT_DOUBLE_EQ(plan.keys[1].zone.maxX, -7.5 + keyZoneHalfWidth);
    // 8.0 - 1.7 puts this edge at z = 6.3.
    EXPECT_DOUBLE_EQ(plan.keys[1].zone.minZ, 8.0 - 1.7);
    EXPECT_EQ(plan.keysToWin, 1);
    EXPECT_EQ(plan.layout.rowCount(), 3);
}

// Each broken text must give no plan and an error containing the expected words. In the
// keys_to_win = 2 case one of the two keys is a decoy, so one counting key is left and the plan is
// refused. That fault and a missing start concern the whole text, so their expected messages name
// no line.
TEST(LevelPlanParse, RefusesBrokenPlanLinesWithTheLine) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"start = 1 2\n" + smallMap, "line 1: expected 'start = x y z'"},
        {"start = 1 2 3\nkey = 1 2 3 spare\n" + smallMap,
         "line 2: expected 'key = x y z' or 'key = x y z decoy'"},
        {"start = 1 2 3\nkey = 1,5 2 3\n" + smallMap, "line 2: expected 'key = x y z'"},
        {"start = 1 2 3\nkeys_to_win = 2.5\n" + smallMap,
         "line 2: keys_to_win must be a whole number"},
        {"key = 1 2 3\n" + smallMap, "no 'start = x y z' line"},
        {"start = 1 2 3\nkey = 1 2 3\nkey = 4 5 6 decoy\nkeys_to_win = 2\n" + smallMap,
         "fewer counting keys than keys_to_win"},
        {"start = 1 2 3\nkye = 1 2 3\n" + smallMap, "line 2: unknown setting 'kye'"},
    };
    for (const auto& c : cases) {
        const PlanParseResult parsed = parseLevelPlan(c.text);
        EXPECT_FALSE(parsed.plan) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

} // namespace
} // namespace vantreval::level
