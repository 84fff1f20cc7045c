#pragma once
// One skinned vertex as the vertex buffer holds it. Kept free of GL headers so
// the model import can be built and checked without a context.
#include <glm/glm.hpp>

#include <cstddef>

namespace vantreval {

inline constexpr int maxBoneInfluences = 4;

// The vertex buffer holds these records back to back; the attribute pointers
// in Mesh::upload depend on this exact layout.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texCoords;
    float reserved[6] = {}; // room for tangent space, not bound to any attribute
    glm::ivec4 boneIds = glm::ivec4(-1);
    glm::vec4 weights = glm::vec4(0.0f);
};

static_assert(sizeof(Vertex) == 88);
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, normal) == 12);
static_assert(offsetof(Vertex, texCoords) == 24);
static_assert(offsetof(Vertex, boneIds) == 56);
static_assert(offsetof(Vertex, weights) == 72);

} // namespace vantreval
