#pragma once
// Block-compressed DDS files (DXT1 or DXT5) with a full mipmap chain, as the
// game's DDS reader and gli read them.
#include "assetgen/textures/image.h"

#include <string>

namespace assetgen {

enum class DxtFormat { Dxt1, Dxt5 };

// Compresses `image` (linear values stored as they are) and every halved level
// down to 1 x 1.
std::string ddsBytes(const FloatImage& image, DxtFormat format);

// Half-size box-filtered copy (a side of 1 stays 1).
FloatImage halfSize(const FloatImage& image);

} // namespace assetgen
