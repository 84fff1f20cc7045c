#pragma once
// Generators for the level's models. Each writes one model directory under
// assets/geometry/ (OBJ, MTL and textures) and returns false after printing
// why when it cannot.
#include "assetgen/asset_writer.h"

namespace assetgen {

// The layout the level models are built from: <data dir>/level.txt.
std::string levelLayoutPath(const GeneratorContext& context);

bool generateMaze(const GeneratorContext& context);

} // namespace assetgen
