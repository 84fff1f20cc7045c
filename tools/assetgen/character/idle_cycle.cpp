/*
 * Computes the idle loop's pose for a phase and wraps it as a clip. The phase enters through sines
 * and cosines of whole multiples of one turn, so phases 0 and 1 give the same pose. Bones are set
 * parents first, since the head's model-space rotation and the leg solver depend on what is
 * already posed above them.
 */
#include "assetgen/character/clips.h"
#include "assetgen/character/pose_builder.h"

#include <cmath>

namespace assetgen::character {

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float idleSeconds = 6.0f; // one weight shift, two breaths

Pose idlePose(float phase) {
    PoseBuilder b;
    const float a = 2 * pi * phase;
    const float breath = std::sin(2 * a); // two breaths per loop
    const auto& bones = adventurerSkeleton();
    const glm::vec3 hipsBind = bones[boneIndex("Hips")].joint;

    // Weight moves from foot to foot: hips sway over the loaded leg and tilt.
    const float sway = 2.5f * std::sin(a);
    const float roll = 1.8f * std::sin(a);
    // The hips sit 1.5 below the bind pose and sink to 2.3 at full sway, which brings them nearer
    // the fixed ankles that solveLeg has to reach.
    b.setLocalTranslation(boneIndex("Hips"),
                          hipsBind + glm::vec3(sway, -1.5f - 0.4f * (1 - std::cos(2 * a)), 0.3f));
    const glm::quat pelvis =
        axisAngle(roll, {0, 0, 1}) * axisAngle(2.0f * std::sin(a + 0.6f), {0, 1, 0});
    b.setLocalRotation(boneIndex("Hips"), pelvis);

    // Spine and Spine1 together turn back 1.1 times the roll: 1.8 degrees at the hips leaves about
    // -0.2 in the chest.
    b.setLocalRotation(boneIndex("Spine"), axisAngle(-0.6f * roll, {0, 0, 1}));
    b.setLocalRotation(boneIndex("Spine1"),
                       axisAngle(-0.5f * roll, {0, 0, 1}) * axisAngle(-1.2f * breath, {1, 0, 0}));
    b.setLocalRotation(boneIndex("Spine2"), axisAngle(-1.0f * breath, {1, 0, 0}));
    b.setLocalRotation(boneIndex("Neck"), axisAngle(1.5f * breath, {1, 0, 0}));
    // Set in model space so that the sway below does not tilt the head.
    b.setGlobalRotation(boneIndex("Head"), axisAngle(6.0f * std::sin(a + 1.0f), {0, 1, 0}) *
                                               axisAngle(2.0f, {1, 0, 0}));

    for (int side = 0; side < 2; ++side) {
        const std::string p = side == 0 ? "Left" : "Right";
        const float s = side == 0 ? 1.0f : -1.0f;
        // Feet stay planted where the bind pose put them, turned out a little.
        const glm::vec3 ankle = bones[boneIndex(p + "Foot")].joint;
        const glm::quat turnOut = axisAngle(s * 6.0f, {0, 1, 0});
        b.solveLeg(p, ankle, pelvis * glm::vec3(s * 0.1f, 0, 1), turnOut, turnOut);

        // Shoulders rise with each breath; arms hang and drift.
        const glm::vec3 shoulderBind =
            bones[boneIndex(p + "Shoulder")].joint - bones[boneIndex("Spine2")].joint;
        b.setLocalTranslation(boneIndex(p + "Shoulder"),
                              shoulderBind + glm::vec3(0, 0.5f * breath, 0));
        // `s` mirrors the outward angle of 4 to 6 degrees and also shifts the swing, so the arms
        // drift out of step.
        b.setLocalRotation(boneIndex(p + "Arm"), axisAngle(s * (5.0f + 1.0f * breath), {0, 0, 1}) *
                                                     axisAngle(2.0f * std::sin(a + s), {1, 0, 0}));
        b.setLocalRotation(boneIndex(p + "ForeArm"), axisAngle(-10.0f, {1, 0, 0}));
        b.setLocalRotation(boneIndex(p + "Hand"), axisAngle(-4.0f, {1, 0, 0}));
    }
    return b.pose();
}

} // namespace

ClipDef idleClip() {
    // 72 intervals over 6 seconds put a key on every second tick.
    return {"idle", idleSeconds, 72, idlePose};
}

} // namespace assetgen::character
