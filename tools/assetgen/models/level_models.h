#pragma once
// Generators for the level's models. Each writes one model directory under
// assets/geometry/ (OBJ, MTL and textures) and returns false after printing
// why when it cannot.
#include "assetgen/asset_writer.h"
#include "level/level_layout.h"

namespace assetgen {

using vantreval::level::LevelLayout;

bool generateMaze(const GeneratorContext& context, const LevelLayout& layout);
bool generateGroundPlane(const GeneratorContext& context, const LevelLayout& layout);
bool generateIsland(const GeneratorContext& context, const LevelLayout& layout);
bool generateBridge(const GeneratorContext& context, const LevelLayout& layout);
bool generateLava(const GeneratorContext& context, const LevelLayout& layout);
bool generateDiamond(const GeneratorContext& context);
bool generateKey(const GeneratorContext& context);
bool generateStatue(const GeneratorContext& context);

// Where the diamond floats: well above the head of a player jumping on the island.
inline constexpr float diamondGirdleY = 6.2f;
inline constexpr float diamondGirdleRadius = 0.8f;

} // namespace assetgen
