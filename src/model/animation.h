#pragma once
// One skeletal clip read through Assimp and bound to the Model whose bone
// table it extends: the clip's rate and length, one Bone per animated node
// with its key frames, and a copy of the file's node tree.
#include "model/model.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <vector>

struct aiNodeAnim;
struct aiScene;

namespace vantreval {

struct PositionKey {
    glm::vec3 position;
    float time = 0.0f; // ticks
};

struct RotationKey {
    glm::quat orientation;
    float time = 0.0f;
};

struct ScaleKey {
    glm::vec3 scale;
    float time = 0.0f;
};

// One animated channel. Its sampling (update) lives with the Animator.
class Bone {
public:
    Bone(std::string name, int id, std::vector<PositionKey> positions,
         std::vector<RotationKey> rotations, std::vector<ScaleKey> scales);
    Bone(const std::string& name, int id, const aiNodeAnim& channel);

    // localTransform = T * R * S sampled at `time` ticks.
    void update(float time);

    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
    std::vector<ScaleKey> scales;
    int numPositions = 0;
    int numRotations = 0;
    int numScales = 0;
    glm::mat4 localTransform{1.0f};
    std::string name;
    int id = 0;
};

struct SkeletonNode {
    glm::mat4 transformation{1.0f}; // relative to the parent
    std::string name;
    int childrenCount = 0;
    std::vector<SkeletonNode> children;
};

class Animation {
public:
    Animation() = default;
    // Reads the file's first animation. A file that cannot be read or holds no
    // animation prints why and leaves an empty clip (duration 0) that poses nothing.
    Animation(const std::string& path, Model& model);
    // The same from a scene already in memory.
    Animation(const aiScene& scene, Model& model);

    // The first channel named exactly `name`, or null.
    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;

    float duration = 0.0f;  // ticks
    int ticksPerSecond = 0; // truncated from the file's rate
    std::vector<Bone> bones;
    SkeletonNode root;
    std::map<std::string, BoneInfo> boneInfoMap; // the Model's table after registration

private:
    void read(const aiScene& scene, Model& model);
};

} // namespace vantreval
