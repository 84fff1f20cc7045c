#pragma once
// The generator's textures and shapes use the game's deterministic noise.
#include "level/noise.h"

namespace assetgen {
using vantreval::level::CellSample;
using vantreval::level::fbm3;
using vantreval::level::hashInts;
using vantreval::level::hashUnit;
using vantreval::level::noise3;
using vantreval::level::tileCells;
using vantreval::level::tileFbm;
using vantreval::level::tileNoise;
} // namespace assetgen
