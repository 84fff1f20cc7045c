#pragma once
// A level's map from above as a picture: walls, floor, the moat with its
// island and bridge, the start, the keys numbered with their pick-up strips,
// the goal, and the demo's route through it. North (-z) is up.
#include "level/level_plan.h"
#include "level/walk_route.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace maze_tool {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // top row first
};

Picture drawLevelMap(const vantreval::level::LevelPlan& plan,
                     const std::optional<vantreval::DemoRoute>& route, int pixelsPerMetre);

} // namespace maze_tool
