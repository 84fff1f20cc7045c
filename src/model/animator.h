#pragma once
// Plays one Animation: advances its time, poses its node tree and keeps one
// final matrix per bone id for the skinning shader. Each Animator keeps its
// own time; one that is not updated keeps its time and matrices.
#include "model/animation.h"

#include <glm/glm.hpp>

#include <vector>

namespace vantreval {

class Animator {
public:
    static constexpr int maxBones = 100;

    // `animation` may be null and must outlive the Animator.
    explicit Animator(Animation* animation);

    // Advances by `deltaSeconds`, wraps into the clip and recomputes the matrices.
    void update(float deltaSeconds);

    // Poses `node` and its subtree under `parentTransform` at the current time.
    void poseNode(const SkeletonNode& node, const glm::mat4& parentTransform);

    // A copy of all maxBones matrices, indexed by bone id.
    std::vector<glm::mat4> finalBoneMatrices() const { return finalBoneMatrices_; }

    float currentTime() const { return currentTime_; }
    const Animation* animation() const { return animation_; }

private:
    std::vector<glm::mat4> finalBoneMatrices_;
    Animation* animation_ = nullptr;
    float currentTime_ = 0.0f;
};

// Key sampling at `time` ticks, as a Bone does it. Exposed for tests.
glm::vec3 samplePosition(const std::vector<PositionKey>& keys, float time);
glm::quat sampleRotation(const std::vector<RotationKey>& keys, float time);
glm::vec3 sampleScale(const std::vector<ScaleKey>& keys, float time);

} // namespace vantreval
