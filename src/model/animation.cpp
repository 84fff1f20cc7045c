/*
 * Copies one Assimp animation into plain structures that outlive the imported scene. Both loading
 * constructors end in read, which takes the timing, the node tree and then the channels. Each
 * channel is matched by name against the model's bone table and extends it where needed, so
 * loading a clip changes the model. The finished table is copied back into the clip, where
 * Animator looks up ids and offsets while posing.
 */
#include "model/animation.h"

#include "model/animator.h"
#include "model/assimp_convert.h"
#include "model/import_gate.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <utility>

namespace vantreval {
namespace {

// Copies the whole subtree by recursion, because the importer frees its nodes when it is
// destroyed.
SkeletonNode copyHierarchy(const aiNode& node) {
    SkeletonNode copy;
    copy.name.assign(node.mName.C_Str(), node.mName.length);
    copy.transformation = toGlm(node.mTransformation);
    copy.childrenCount = static_cast<int>(node.mNumChildren);
    copy.children.reserve(node.mNumChildren);
    for (unsigned int i = 0; i < node.mNumChildren; ++i)
        copy.children.push_back(copyHierarchy(*node.mChildren[i]));
    return copy;
}

} // namespace

// The parameters hide members of the same name and are empty once moved from, so the counts are
// taken through this->. That works because the key lists are declared, and so initialised, before
// the counts.
Bone::Bone(std::string name, int id, std::vector<PositionKey> positions,
           std::vector<RotationKey> rotations, std::vector<ScaleKey> scales)
    : positions(std::move(positions)), rotations(std::move(rotations)), scales(std::move(scales)),
      numPositions(static_cast<int>(this->positions.size())),
      numRotations(static_cast<int>(this->rotations.size())),
      numScales(static_cast<int>(this->scales.size())), name(std::move(name)), id(id) {}

Bone::Bone(const std::string& name, int id, const aiNodeAnim& channel) : name(name), id(id) {
    for (unsigned int i = 0; i < channel.mNumPositionKeys; ++i) {
        const aiVectorKey& key = channel.mPositionKeys[i];
        // Times stay in ticks and are just narrowed from double to float.
        positions.push_back({toGlm(key.mValue), static_cast<float>(key.mTime)});
    }
    for (unsigned int i = 0; i < channel.mNumRotationKeys; ++i) {
        const aiQuatKey& key = channel.mRotationKeys[i];
        rotations.push_back({toGlm(key.mValue), static_cast<float>(key.mTime)});
    }
    for (unsigned int i = 0; i < channel.mNumScalingKeys; ++i) {
        const aiVectorKey& key = channel.mScalingKeys[i];
        scales.push_back({toGlm(key.mValue), static_cast<float>(key.mTime)});
    }
    numPositions = static_cast<int>(positions.size());
    numRotations = static_cast<int>(rotations.size());
    numScales = static_cast<int>(scales.size());
}

Animation::Animation(const std::string& path, Model& model) {
    Assimp::Importer importer;
    // The importer owns the scene and dies with this constructor, so read must keep no pointer
    // into it. A null result leaves the default, empty clip.
    if (const aiScene* scene = importThroughGate(importer, path, ImportUse::clip))
        read(*scene, model);
}

Animation::Animation(const aiScene& scene, Model& model) {
    // read dereferences the root node and the first animation unchecked, so both are tested here.
    if (!scene.mRootNode || scene.mNumAnimations == 0) {
        std::cout << "Animation: the scene holds no animation" << std::endl;
        return;
    }
    read(scene, model);
}

void Animation::read(const aiScene& scene, Model& model) {
    const aiAnimation& animation = *scene.mAnimations[0];
    duration = static_cast<float>(animation.mDuration);
    // Truncation of a rate no int can hold is undefined; such a clip stands still.
    const double rate = animation.mTicksPerSecond;
    // The bounds lie one beyond int's range because truncation goes towards zero: 2147483647.5
    // still fits, and 29.97 becomes 29.
    if (std::isfinite(rate) && rate > std::numeric_limits<int>::min() - 1.0 &&
        rate < std::numeric_limits<int>::max() + 1.0) {
        ticksPerSecond = static_cast<int>(rate);
    } else {
        // ticksPerSecond keeps its 0, so Animator::update adds nothing to the current time.
        std::cout << "Animation: ticks per second " << rate
                  << " is out of range; the clip stands still" << std::endl;
    }
    root = copyHierarchy(*scene.mRootNode);

    bones.reserve(animation.mNumChannels);
    for (unsigned int i = 0; i < animation.mNumChannels; ++i) {
        const aiNodeAnim& channel = *animation.mChannels[i];
        const std::string name(channel.mNodeName.C_Str(), channel.mNodeName.length);
        // A channel on a node the skin does not use gets the next id and no offset.
        auto [entry, added] =
            model.boneInfoMap.try_emplace(name, BoneInfo{model.boneCounter, glm::mat4(0.0f)});
        // try_emplace leaves an existing entry alone, so a skin bone keeps its id and offset. With
        // the counter at 50, a new name gets 50 and the counter moves to 51; raising it otherwise
        // would leave gaps in the ids.
        if (added) ++model.boneCounter;
        if (entry->second.id < 0 || entry->second.id >= Animator::maxBones)
            std::cout << "Animation: bone " << name << " has id " << entry->second.id
                      << ", beyond the " << Animator::maxBones
                      << " bone matrices; it will not move the skin" << std::endl;
        // Stored even when its id is out of range, since the node's motion still carries its
        // children in Animator::poseNode.
        bones.emplace_back(name, entry->second.id, channel);
    }
    // Taken after the loop so that it holds the entries just added, along with skin bones that
    // have no channel here but still need their offset. Entries added by a clip loaded later do
    // not reach this copy.
    boneInfoMap = model.boneInfoMap;
}

Bone* Animation::findBone(const std::string& name) {
    // A linear search, run for each node on each pose. The pointer refers into bones and is
    // invalid once that vector reallocates.
    for (Bone& bone : bones)
        if (bone.name == name) return &bone;
    return nullptr;
}

const Bone* Animation::findBone(const std::string& name) const {
    // The cast is sound because the other overload modifies nothing, and its result is handed out
    // as const again.
    return const_cast<Animation*>(this)->findBone(name);
}

} // namespace vantreval
