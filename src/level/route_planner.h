#pragma once
// The demo's route through a level: from the start through all but the last
// winning key to the goal (which must not win yet), out for the last key, and
// back to the goal, for a walker that turns towards the next waypoint and
// walks. Computed on the level's own map, so it follows the maze wherever it goes.
#include "level/level_plan.h"
#include "level/walk_route.h"

#include <optional>

namespace vantreval::level {

// The shortest such tour, or nothing when the map has no way through.
std::optional<DemoRoute> planDemoRoute(const LevelPlan& plan);

} // namespace vantreval::level
