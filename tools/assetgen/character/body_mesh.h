#pragma once
// The adventurer's skin: smooth tubes for torso, head, arms, hands, legs and
// feet in the bind pose, skinned to the skeleton with up to four influences.
#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace assetgen::character {

enum class BodyPart { Torso, Head, Arm, Hand, Leg, Foot };

struct SkinVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f}; // image space: (0, 0) is the texture's top-left texel
    std::array<int, 4> bones{-1, -1, -1, -1};
    std::array<float, 4> weights{0.0f, 0.0f, 0.0f, 0.0f};
};

struct SkinnedMesh {
    std::vector<SkinVertex> vertices;
    std::vector<unsigned> indices;       // three per triangle
    std::vector<BodyPart> triangleParts; // one per triangle, for the texture painter
};

SkinnedMesh buildAdventurerMesh();

// Bind-pose vertex positions moved by per-bone skinning matrices.
std::vector<glm::vec3> skinPositions(const SkinnedMesh& mesh,
                                     const std::vector<glm::mat4>& skinning);

} // namespace assetgen::character
