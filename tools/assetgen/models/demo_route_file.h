#pragma once
// The shipped level's demo route, planned on its map and written where the
// game looks for it.
#include "assetgen/asset_writer.h"
#include "level/level_plan.h"

namespace assetgen {

// False (after saying why) when the map has no way through.
bool generateDemoRoute(const GeneratorContext& context, const vantreval::level::LevelPlan& plan);

} // namespace assetgen
