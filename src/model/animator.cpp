#include "model/animator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vantreval {
namespace {

struct Segment {
    std::size_t index; // key i of the pair (i, i + 1)
    float factor;      // not clamped: a time before key 0 extrapolates
};

// The segment whose end lies strictly after `time`. A time at or past the last
// key holds the last key (index n - 2, factor 1) instead of running off the list.
template <typename Key> Segment findSegment(const std::vector<Key>& keys, float time) {
    const std::size_t n = keys.size();
    std::size_t i = 0;
    while (i + 2 < n && !(time < keys[i + 1].time))
        ++i;
    if (!(time < keys[i + 1].time)) return {n - 2, 1.0f};
    const float span = keys[i + 1].time - keys[i].time;
    // Two keys at the same time: take the first rather than divide by zero.
    return {i, span > 0.0f ? (time - keys[i].time) / span : 0.0f};
}

glm::quat normalizedOrIdentity(const glm::quat& q) {
    const float length = glm::length(q);
    if (!(length > 0.0f) || !std::isfinite(length)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / length;
}

} // namespace

glm::vec3 samplePosition(const std::vector<PositionKey>& keys, float time) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (keys.size() == 1) return keys[0].position;
    const Segment s = findSegment(keys, time);
    return keys[s.index].position * (1.0f - s.factor) + keys[s.index + 1].position * s.factor;
}

glm::vec3 sampleScale(const std::vector<ScaleKey>& keys, float time) {
    if (keys.empty()) return glm::vec3(1.0f);
    if (keys.size() == 1) return keys[0].scale;
    const Segment s = findSegment(keys, time);
    return keys[s.index].scale * (1.0f - s.factor) + keys[s.index + 1].scale * s.factor;
}

glm::quat sampleRotation(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (keys.size() == 1) return normalizedOrIdentity(keys[0].orientation);
    const Segment s = findSegment(keys, time);
    return normalizedOrIdentity(
        glm::slerp(keys[s.index].orientation, keys[s.index + 1].orientation, s.factor));
}

void Bone::update(float time) {
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), samplePosition(positions, time));
    const glm::mat4 rotation = glm::mat4_cast(sampleRotation(rotations, time));
    const glm::mat4 scale = glm::scale(glm::mat4(1.0f), sampleScale(scales, time));
    localTransform = translation * rotation * scale;
}

Animator::Animator(Animation* animation)
    : finalBoneMatrices_(maxBones, glm::mat4(1.0f)), animation_(animation) {}

void Animator::update(float deltaSeconds) {
    if (!animation_) return;
    currentTime_ += static_cast<float>(animation_->ticksPerSecond) * deltaSeconds;
    // A clip without length (or one that failed to load) stays at its start.
    if (animation_->duration > 0.0f && std::isfinite(currentTime_))
        currentTime_ = std::fmod(currentTime_, animation_->duration);
    else
        currentTime_ = 0.0f;
    poseNode(animation_->root, glm::mat4(1.0f));
}

void Animator::poseNode(const SkeletonNode& node, const glm::mat4& parentTransform) {
    if (!animation_) return;
    glm::mat4 nodeTransform = node.transformation;
    if (Bone* bone = animation_->findBone(node.name)) {
        bone->update(currentTime_);
        nodeTransform = bone->localTransform;
    }
    const glm::mat4 globalTransform = parentTransform * nodeTransform;

    const auto entry = animation_->boneInfoMap.find(node.name);
    if (entry != animation_->boneInfoMap.end()) {
        const int id = entry->second.id;
        // Ids past the matrix list were reported when the clip was loaded.
        if (id >= 0 && id < maxBones)
            finalBoneMatrices_[id] = globalTransform * entry->second.offset;
    }
    for (const SkeletonNode& child : node.children)
        poseNode(child, globalTransform);
}

} // namespace vantreval
