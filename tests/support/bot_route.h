#pragma once
// The route the demo walks through the shipped level, planned on its map from
// the player's start: for the bot playthrough and the frame benchmark, which
// walk it with the game's own steering.
#include "app/game/demo/demo_route.h"
#include "level/level_layout.h"

#include <optional>

namespace vantreval::testing {

// The shipped level's map.
const level::LevelLayout& shippedLevelLayout();

// The route planned on that map; nothing when the planner finds no way.
const std::optional<DemoRoute>& shippedRoute();

} // namespace vantreval::testing
