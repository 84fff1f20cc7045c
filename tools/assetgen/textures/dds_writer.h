#pragma once
// Block-compressed DDS files (DXT1 or DXT5) with a full mipmap chain, as the
// game's DDS reader and gli read them.
#include "assetgen/textures/image.h"

#include <string>
#include <vector>

namespace assetgen {

enum class DxtFormat { Dxt1, Dxt5 };

// Compresses `image` (linear values stored as they are) and every halved level
// down to 1 x 1.
std::string ddsBytes(const FloatImage& image, DxtFormat format);

// Compresses ready-made RGBA8 levels (level 0 first, each half the one before;
// one level when the game makes its own mipmaps).
std::string ddsBytesFromLevels(const std::vector<ByteImage>& rgbaLevels, DxtFormat format);

// Half-size box-filtered copy (a side of 1 stays 1).
FloatImage halfSize(const FloatImage& image);

} // namespace assetgen
