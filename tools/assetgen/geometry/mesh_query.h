#pragma once
// Questions the level checks ask of generated geometry: what lies below a
// point, and how close a capsule's axis comes to any triangle.
#include "assetgen/geometry/mesh_data.h"

#include <optional>

namespace assetgen {

// Height of the highest triangle hit by a ray going straight down from
// (x, fromY, z); empty when the ray hits nothing.
std::optional<float> surfaceBelow(const MeshData& mesh, float x, float z, float fromY);

// Smallest distance between the segment a-b and any triangle of the mesh
// (sampled along the segment every `step`).
float distanceToSegment(const MeshData& mesh, const glm::vec3& a, const glm::vec3& b,
                        float step = 0.05f);

// Closest point on triangle abc to p.
glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c);

} // namespace assetgen
