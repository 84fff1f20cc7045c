#pragma once
// The six sky faces under assets/geometry/cubemap/, painted from the direction
// each texel looks along, so the faces meet without seams.
#include "assetgen/asset_writer.h"
#include "assetgen/textures/image.h"

#include <array>

namespace assetgen {

// The cube map's faces in upload order (+x, -x, +y, -y, +z, -z) and their files.
inline constexpr std::array<const char*, 6> skyFaceNames = {"right",  "left",  "top",
                                                            "bottom", "front", "back"};

// World direction of texel (column, row) of a face, as OpenGL samples cube maps.
glm::vec3 skyDirection(int face, int column, int row, int size);

// Sky colour seen along a direction (linear light): gradient, sun, clouds.
glm::vec3 skyColour(const glm::vec3& direction);

FloatImage paintSkyFace(int face, int size);

bool generateSky(const GeneratorContext& context);

} // namespace assetgen
