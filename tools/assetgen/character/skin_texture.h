#pragma once
// The adventurer's skin texture: clothes, face and boots painted through the
// mesh's texture layout, then stored as a DXT1 DDS file.
#include "assetgen/character/body_mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::character {

constexpr int skinTextureSize = 512;

// RGBA8 pixels, rows from the top, skinTextureSize square.
std::vector<std::uint8_t> paintSkinTexture(const SkinnedMesh& mesh);

// A complete DDS file (header and one DXT1 level) for square RGBA pixels.
std::string encodeDxt1Dds(const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace assetgen::character
