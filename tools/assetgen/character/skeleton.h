#pragma once
// The adventurer's skeleton: 22 bones in centimetres, feet on y = 0, facing +Z.
// Every bone's bind rotation is the identity, so a bone's bind transform is a
// pure translation to its joint and its offset matrix the inverse translation.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace assetgen::character {

struct BoneDef {
    std::string name;
    int parent = -1;       // index into the skeleton, parents come first
    glm::vec3 joint{0.0f}; // joint position in the bind pose (model space)
};

const std::vector<BoneDef>& adventurerSkeleton();

// Index of the named bone; -1 when there is none.
int boneIndex(std::string_view name);

// Local transforms of every bone: translation from the parent's joint and a
// rotation, applied as T * R. Starts out as the bind pose.
struct Pose {
    std::vector<glm::vec3> translations;
    std::vector<glm::quat> rotations;
};

Pose bindPose();

// Model-space transform of every bone for `pose`.
std::vector<glm::mat4> globalTransforms(const Pose& pose);

// Matrices that move a bind-pose vertex to its place in `pose` (global * offset).
std::vector<glm::mat4> skinningMatrices(const Pose& pose);

} // namespace assetgen::character
