#pragma once
// Axis-aligned boxes around meshes, so a draw can be skipped when its box lies
// outside what a camera or the light sees. Pure math, no GL.
#include "model/vertex.h"

#include <glm/glm.hpp>

#include <limits>
#include <vector>

namespace vantreval {

struct Aabb {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    // A box that holds no point yet (no vertex was added).
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void include(const glm::vec3& point);
};

// The box around the vertices' positions; empty for no vertices.
Aabb boundsOf(const std::vector<Vertex>& vertices);

// The box around `box` moved by `matrix` (an affine transform): the eight
// corners moved, then boxed again. An empty box stays empty.
Aabb transformed(const Aabb& box, const glm::mat4& matrix);

} // namespace vantreval
