#pragma once
// The positions of a vertex list, as collision is built from them.
#include "model/vertex.h"

#include <glm/glm.hpp>

#include <vector>

namespace vantreval {

inline std::vector<glm::vec3> vertexPositions(const std::vector<Vertex>& vertices) {
    std::vector<glm::vec3> positions;
    positions.reserve(vertices.size());
    for (const Vertex& vertex : vertices)
        positions.push_back(vertex.position);
    return positions;
}

} // namespace vantreval
