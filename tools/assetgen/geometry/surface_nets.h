#pragma once
// Meshes the zero level of a signed distance function (negative inside) with
// naive surface nets: one vertex per grid cell that the surface crosses, at
// the mean of the crossings on its edges, and one quad per crossed grid edge.
#include "assetgen/geometry/mesh_data.h"

#include <functional>

namespace assetgen {

using DistanceFunction = std::function<float(const glm::vec3&)>;

// Samples the box [lo, hi] with cells of size `cell`; normals come from the
// field's gradient, uvs from `uvOf(position)`.
MeshData meshSurface(const DistanceFunction& distance, const glm::vec3& lo, const glm::vec3& hi,
                     float cell, const std::function<glm::vec2(const glm::vec3&)>& uvOf);

} // namespace assetgen
