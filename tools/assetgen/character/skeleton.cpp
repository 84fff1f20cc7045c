/*
 * Holds the fixed bone table and turns poses into matrices. The table is built once on first use,
 * with parents before their children, and the other functions walk it by index, so a Pose needs
 * one translation and one rotation per bone in that same order. Local transforms are chained into
 * model-space ones in a single pass, and skinning then takes the bind position out again.
 */
#include "assetgen/character/skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen::character {

namespace {

std::vector<BoneDef> buildSkeleton() {
    std::vector<BoneDef> bones;
    // Searches the bones added so far, so a parent has to be added before its children; a null or
    // unknown parent gives -1, which makes the bone a root. Calling boneIndex here instead would
    // re-enter the initialisation of the static table.
    auto addBone = [&](const char* name, const char* parent, glm::vec3 joint) {
        int parentIndex = -1;
        for (std::size_t i = 0; parent && i < bones.size(); ++i)
            if (bones[i].name == parent) parentIndex = static_cast<int>(i);
        bones.push_back({name, parentIndex, joint});
    };
    addBone("Hips", nullptr, {0.0f, 98.0f, 0.0f});
    addBone("Spine", "Hips", {0.0f, 108.0f, 0.0f});
    addBone("Spine1", "Spine", {0.0f, 120.0f, 0.0f});
    addBone("Spine2", "Spine1", {0.0f, 134.0f, 0.0f});
    addBone("Neck", "Spine2", {0.0f, 152.0f, 0.0f});
    addBone("Head", "Neck", {0.0f, 160.0f, 0.5f});
    // The character's left is +X (it faces +Z with Y up).
    for (int side = 0; side < 2; ++side) {
        // Mirrors the right side by negating x; y and z are shared, so both sides have equal bone
        // lengths.
        const float s = side == 0 ? 1.0f : -1.0f;
        const std::string p = side == 0 ? "Left" : "Right";
        addBone((p + "Shoulder").c_str(), "Spine2", {s * 6.0f, 146.0f, -1.0f});
        addBone((p + "Arm").c_str(), (p + "Shoulder").c_str(), {s * 18.0f, 145.0f, -1.0f});
        addBone((p + "ForeArm").c_str(), (p + "Arm").c_str(), {s * 20.5f, 116.0f, -2.5f});
        addBone((p + "Hand").c_str(), (p + "ForeArm").c_str(), {s * 22.0f, 91.0f, 1.0f});
    }
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        const std::string p = side == 0 ? "Left" : "Right";
        addBone((p + "UpLeg").c_str(), "Hips", {s * 9.5f, 93.0f, 0.0f});
        addBone((p + "Leg").c_str(), (p + "UpLeg").c_str(), {s * 10.0f, 51.0f, 1.5f});
        addBone((p + "Foot").c_str(), (p + "Leg").c_str(), {s * 10.0f, 9.0f, -2.0f});
        addBone((p + "ToeBase").c_str(), (p + "Foot").c_str(), {s * 10.0f, 2.5f, 11.0f});
    }
    return bones;
}

} // namespace

const std::vector<BoneDef>& adventurerSkeleton() {
    // Initialised by the first call and kept until the program ends, so callers may hold the
    // reference.
    static const std::vector<BoneDef> bones = buildSkeleton();
    return bones;
}

int boneIndex(std::string_view name) {
    const auto& bones = adventurerSkeleton();
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

Pose bindPose() {
    const auto& bones = adventurerSkeleton();
    Pose pose;
    for (const BoneDef& bone : bones) {
        const glm::vec3 parentJoint = bone.parent >= 0 ? bones[bone.parent].joint : glm::vec3(0.0f);
        // Joints are stored in model space but a pose needs offsets: LeftLeg (10, 51, 1.5) minus
        // LeftUpLeg (9.5, 93, 0) gives (0.5, -42, 1.5).
        pose.translations.push_back(bone.joint - parentJoint);
        pose.rotations.push_back(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return pose;
}

std::vector<glm::mat4> globalTransforms(const Pose& pose) {
    const auto& bones = adventurerSkeleton();
    std::vector<glm::mat4> global(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), pose.translations[i]) *
                                glm::mat4_cast(pose.rotations[i]);
        // The parent's matrix is already final because its index is lower; a child placed before
        // its parent would pick up an unset matrix.
        global[i] = bones[i].parent >= 0 ? global[bones[i].parent] * local : local;
    }
    return global;
}

std::vector<glm::mat4> skinningMatrices(const Pose& pose) {
    const auto& bones = adventurerSkeleton();
    std::vector<glm::mat4> matrices = globalTransforms(pose);
    // Moves the vertex so that the bone's joint is the origin before the posed transform applies.
    // In the bind pose the two cancel: Hips moves by -98 and then by +98 in y, leaving the
    // identity.
    for (std::size_t i = 0; i < bones.size(); ++i)
        matrices[i] = matrices[i] * glm::translate(glm::mat4(1.0f), -bones[i].joint);
    return matrices;
}

} // namespace assetgen::character
