#pragma once
// The demo's route through a level: from the start through three counting
// keys to the goal (which must not win yet), out for the fourth key, and back
// to the goal, for a walker that turns towards the next waypoint and walks.
// Computed on the level's own map, so it follows the maze wherever it goes.
#include "app/game/demo/demo_route.h"
#include "assetgen/asset_writer.h"
#include "assetgen/level/level_layout.h"

#include <glm/glm.hpp>

#include <optional>

namespace assetgen {

// The shortest such tour, or nothing when the map has no way through.
std::optional<vantreval::DemoRoute> planDemoRoute(const LevelLayout& layout, glm::vec2 start);

// Plans the route from the player's start and writes it to the game's demo
// route file; false (after saying why) when there is no route.
bool generateDemoRoute(const GeneratorContext& context, const LevelLayout& layout);

} // namespace assetgen
