#pragma once
// The shipped level's map and the route the demo walks, planned on it from
// the player's start: for the bot playthrough and the frame benchmark, which
// walk it with the game's own steering.
#include "app/game/demo/demo_route.h"
#include "assetgen/level/level_layout.h"

#include <optional>

namespace vantreval::testing {

// The shipped level's map, from the generator's data file.
const assetgen::LevelLayout& shippedLevelLayout();

// The route planned on that map; nothing when the planner finds no way.
const std::optional<DemoRoute>& shippedRoute();

} // namespace vantreval::testing
