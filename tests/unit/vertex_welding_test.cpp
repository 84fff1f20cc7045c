// Welding repeated vertices: the same triangles over fewer vertices, and
// nothing merged that the shader could tell apart.
#include "model/vertex_welding.h"

#include <gtest/gtest.h>

namespace vantreval {
namespace {

Vertex at(float x, float y) {
    Vertex v;
    v.position = {x, y, 0.0f};
    v.normal = {0.0f, 0.0f, 1.0f};
    v.texCoords = {x, y};
    return v;
}

// The triangles as vertices, corner by corner.
std::vector<glm::vec3> corners(const std::vector<Vertex>& vertices,
                               const std::vector<unsigned int>& indices) {
    std::vector<glm::vec3> out;
    for (unsigned int i : indices)
        out.push_back(vertices[i].position);
    return out;
}

TEST(VertexWelding, AQuadGivenCornerByCornerKeepsItsTrianglesOnFourVertices) {
    // Two triangles of an importer that repeats every corner.
    const std::vector<Vertex> vertices{at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)};
    const std::vector<unsigned int> indices{0, 1, 2, 3, 4, 5};
    const WeldedVertices welded = weldIdenticalVertices(vertices, indices);
    EXPECT_EQ(welded.vertices.size(), 4u);
    EXPECT_EQ(welded.indices, (std::vector<unsigned int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(corners(welded.vertices, welded.indices), corners(vertices, indices));
}

TEST(VertexWelding, VerticesThatDifferInAnyDrawnAttributeStayApart) {
    const Vertex base = at(0, 0);
    std::vector<Vertex> vertices{base};
    Vertex v = base;
    v.normal = {0.0f, 1.0f, 0.0f};
    vertices.push_back(v);
    v = base;
    v.texCoords = {0.5f, 0.0f};
    vertices.push_back(v);
    v = base;
    v.boneIds = {2, -1, -1, -1};
    vertices.push_back(v);
    v = base;
    v.weights = {1.0f, 0.0f, 0.0f, 0.0f};
    vertices.push_back(v);
    v = base;
    v.position.x = -0.0f; // equal as a number, not as bits
    vertices.push_back(v);
    v = base;
    v.reserved[0] = 7.0f; // never bound: merged
    vertices.push_back(v);
    std::vector<unsigned int> indices(vertices.size());
    for (unsigned int i = 0; i < indices.size(); ++i)
        indices[i] = i;
    const WeldedVertices welded = weldIdenticalVertices(vertices, indices);
    EXPECT_EQ(welded.vertices.size(), vertices.size() - 1);
    EXPECT_EQ(welded.indices.back(), 0u);
}

TEST(VertexWelding, AnIndexPastTheVerticesLeavesEverythingAsItWas) {
    const std::vector<Vertex> vertices{at(0, 0), at(0, 0), at(1, 1)};
    const std::vector<unsigned int> indices{0, 1, 3};
    const WeldedVertices welded = weldIdenticalVertices(vertices, indices);
    EXPECT_EQ(welded.vertices.size(), 3u);
    EXPECT_EQ(welded.indices, indices);
}

} // namespace
} // namespace vantreval
