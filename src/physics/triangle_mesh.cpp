/*
 * Checks raw mesh data, copies it and builds a Bullet BVH over the copy. cookTriangleMesh does the
 * checking and hands the constructor whole triangles with valid indices, which the constructor and
 * the accessors rely on without testing again. Bullet reads the vertex and index arrays in place,
 * so both vectors must stay unchanged as long as the shape exists.
 */
#include "physics/triangle_mesh.h"

#include <cmath>
#include <limits>

namespace vantreval {

TriangleMesh::TriangleMesh(std::vector<float> positions, std::vector<int> indices)
    : positions_(std::move(positions)), indices_(std::move(indices)) {
    // Inverted limits let the first vertex set both bounds. Only vertices used by a triangle
    // count.
    boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
    boundsMax_ = glm::vec3(std::numeric_limits<float>::lowest());
    for (int index : indices_) {
        boundsMin_ = glm::min(boundsMin_, vertex(index));
        boundsMax_ = glm::max(boundsMax_, vertex(index));
    }
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangleCount());
    // These pointers must come from the members, as the parameters have been moved from.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(positions_.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions_.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    vertexArray_ = std::make_unique<btTriangleIndexVertexArray>();
    vertexArray_->addIndexedMesh(part, PHY_INTEGER);
    // The two flags ask for quantized bounds and for building the BVH at once. The shape refers to
    // vertexArray_, which is declared before it and so destroyed after it.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(vertexArray_.get(), true, true);
}

glm::vec3 TriangleMesh::vertex(int index) const {
    const float* p = &positions_[static_cast<std::size_t>(index) * 3];
    return {p[0], p[1], p[2]};
}

glm::vec3 TriangleMesh::faceNormal(int triangle) const {
    const int* t = &indices_[static_cast<std::size_t>(triangle) * 3];
    glm::vec3 a = vertex(t[0]), b = vertex(t[1]), c = vertex(t[2]);
    // The cross product's length is twice the area, so a near-zero length marks a triangle with no
    // usable direction.
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec3(0.0f);
}

std::unique_ptr<TriangleMesh> cookTriangleMesh(const std::vector<float>& positions,
                                               const std::vector<unsigned int>& indices) {
    const std::size_t vertexCount = positions.size() / 3;
    // Integer division rounds down to whole triangles: 7 indices become 6.
    const std::size_t indexCount = indices.size() / 3 * 3;
    // The vertex limit also makes the later cast of each index to int lossless.
    if (indexCount == 0 || vertexCount > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    for (float value : positions)
        if (!std::isfinite(value)) return nullptr;
    std::vector<int> ownIndices;
    ownIndices.reserve(indexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        // With no vertices at all, the first index already fails here.
        if (indices[i] >= vertexCount) return nullptr;
        ownIndices.push_back(static_cast<int>(indices[i]));
    }
    return std::make_unique<TriangleMesh>(
        std::vector<float>(positions.begin(), positions.begin() + vertexCount * 3),
        std::move(ownIndices));
}

} // namespace vantreval
