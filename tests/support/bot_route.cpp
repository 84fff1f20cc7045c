/*
 * Gives tests the shipped level's map and a route across it, planned on the first call and then
 * kept.
 */
#include "support/bot_route.h"

#include "level/level_plan.h"
#include "level/route_planner.h"

namespace vantreval::testing {

const level::LevelLayout& shippedLevelLayout() {
    return level::shippedLevel().layout;
}

const std::optional<DemoRoute>& shippedRoute() {
    static const std::optional<DemoRoute> route = level::planDemoRoute(level::shippedLevel());
    return route;
}

} // namespace vantreval::testing
