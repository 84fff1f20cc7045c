#pragma once
// The framework's built-in teapot: 32 bicubic patches sampled on a 4x4 grid.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace vantreval {

struct TeapotData {
    std::vector<glm::vec3> positions; // 512: 16 per patch, row-major per patch
    std::vector<uint32_t> indices;    // 1728: 54 per patch, two triangles per grid cell
};

inline constexpr int teapotPatchCount = 32;
inline constexpr int teapotVertexCount = teapotPatchCount * 16;
inline constexpr int teapotIndexCount = teapotPatchCount * 54;

// Standing along +y, base at y = -0.483, lid top at y = 0.399, rim radius
// 0.392, already turned half way round the y axis.
TeapotData makeTeapot();

} // namespace vantreval
