#pragma once
// CPU-side vertex data for a Geometry, filled by a primitive generator.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace vantreval {

struct GeometryData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices; // counter-clockwise seen from outside
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
};

// An axis-aligned box centred on the origin: 24 vertices (four per face, so
// each face has its own normal and texture coordinates) and 36 indices.
GeometryData createBoxGeometry(float width, float height, float depth);

} // namespace vantreval
