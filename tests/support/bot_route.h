#pragma once
// A route through the shipped level for a bot that turns towards the next
// waypoint and walks: from the start through three counting keys to the goal
// (which must not win yet), out for the fourth key, and back to the goal.
// Computed on the level's own map, so it follows the maze wherever it goes.
#include "assetgen/level/level_layout.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace vantreval::testing {

struct RouteStop {
    enum Kind { key, goal } kind;
    std::size_t keyIndex = 0; // for kind == key
    std::size_t waypoint = 0; // index of the waypoint that reaches it
};

struct BotRoute {
    std::vector<glm::vec2> waypoints; // (x, z), the start excluded
    std::vector<RouteStop> stops;     // in visiting order
    float length = 0.0f;              // along the waypoints, metres
    bool complete = false;
};

BotRoute planBotRoute(const assetgen::LevelLayout& layout, glm::vec2 start);

// The shipped level's map, from the generator's data file.
const assetgen::LevelLayout& shippedLevelLayout();

} // namespace vantreval::testing
