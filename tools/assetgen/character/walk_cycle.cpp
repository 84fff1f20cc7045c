#include "assetgen/character/clips.h"
#include "assetgen/character/pose_builder.h"

#include <algorithm>
#include <cmath>

namespace assetgen::character {

namespace {

constexpr float pi = 3.14159265358979f;
// 0.625 s: 192 steps a minute; footsteps are paced by the same figure.
constexpr float cycleSeconds = vantreval::player::walkCycleSeconds;
static_assert(cycleSeconds * ticksPerSecond == 15.0f, "the loop is 15 whole ticks");
constexpr float stanceShare = 0.53f; // share of the cycle a foot is down
constexpr float rollStart = 0.7f;    // share of stance before the heel lifts
constexpr float heelLift = 32.0f;    // degrees at toe-off
constexpr float stanceLength = walkSpeedCm * cycleSeconds * stanceShare;
constexpr float stanceCentre = 4.0f; // ball of the foot, mid-stance, ahead of the hips
constexpr float bob = 3.0f;          // hip drop at double support
constexpr float footSpacing = 10.0f;

float wrap(float phase) {
    return phase - std::floor(phase);
}
float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct FootState {
    glm::vec3 ankle;
    float pitch;    // degrees about +X; positive lifts the heel
    float toePitch; // model-space toe pitch; 0 is flat on the ground
};

glm::vec3 ballToAnkleBind() {
    const auto& bones = adventurerSkeleton();
    return bones[boneIndex("LeftFoot")].joint - bones[boneIndex("LeftToeBase")].joint;
}

// Ankle placed so that the ball of the foot sits at `ball` with the heel lifted by pitch.
glm::vec3 ankleFromBall(const glm::vec3& ball, float pitch) {
    return ball + axisAngle(pitch, {1, 0, 0}) * ballToAnkleBind();
}

float ballZ(float stancePhase) {
    return stanceCentre + stanceLength * (0.5f - stancePhase);
}

FootState footAt(float footPhase, float x) {
    const float ballHeight = adventurerSkeleton()[boneIndex("LeftToeBase")].joint.y;
    if (footPhase < stanceShare) {
        const float s = footPhase / stanceShare;
        const float pitch = heelLift * smooth01((s - rollStart) / (1 - rollStart));
        return {ankleFromBall({x, ballHeight, ballZ(s)}, pitch), pitch, 0.0f};
    }
    // Swing: a Hermite curve that leaves and lands with the ground's speed.
    const float q = (footPhase - stanceShare) / (1 - stanceShare);
    const glm::vec3 start = ankleFromBall({x, ballHeight, ballZ(1)}, heelLift);
    const glm::vec3 end = ankleFromBall({x, ballHeight, ballZ(0)}, 0.0f);
    const float slope = -walkSpeedCm * cycleSeconds * (1 - stanceShare);
    const float q2 = q * q, q3 = q2 * q;
    const float z = (2 * q3 - 3 * q2 + 1) * start.z + (q3 - 2 * q2 + q) * slope +
                    (-2 * q3 + 3 * q2) * end.z + (q3 - q2) * slope;
    const float lift = 11.0f * std::pow(std::sin(pi * q), 1.5f) * (1.0f - 0.35f * q);
    const float y = start.y + (end.y - start.y) * smooth01(q) + lift;
    const float pitch = heelLift * (1 - q) * (1 - q) * (1 - q) - 14.0f * std::sin(pi * q) * q;
    // The toes leave the ground flat and line up with the foot early in the swing.
    const float toeBend = heelLift * (1 - smooth01(q * 2.5f));
    return {{x, y, z}, pitch, pitch - toeBend};
}

Pose walkPose(float phase) {
    PoseBuilder b;
    const float a = 2 * pi * phase;
    const glm::vec3 hipsBind = adventurerSkeleton()[boneIndex("Hips")].joint;
    const float drop = 3.5f + bob * 0.5f * (1 + std::cos(2 * a));
    const float yaw = -6.0f * std::cos(a);
    const float roll = 3.5f * std::sin(a);
    b.setLocalTranslation(boneIndex("Hips"), hipsBind + glm::vec3(1.5f * std::sin(a), -drop, 0.0f));
    const glm::quat pelvis = axisAngle(yaw, {0, 1, 0}) * axisAngle(roll, {0, 0, 1});
    b.setLocalRotation(boneIndex("Hips"), pelvis);

    // The chest turns against the pelvis, leans a little into the walk.
    for (const char* name : {"Spine", "Spine1", "Spine2"})
        b.setLocalRotation(boneIndex(name), axisAngle(-0.55f * yaw, {0, 1, 0}) *
                                                axisAngle(-0.4f * roll, {0, 0, 1}) *
                                                axisAngle(1.5f, {1, 0, 0}));
    b.setLocalRotation(boneIndex("Neck"), axisAngle(-1.0f, {1, 0, 0}));
    b.setGlobalRotation(boneIndex("Head"), axisAngle(1.5f * std::sin(2 * a), {1, 0, 0}));

    for (int side = 0; side < 2; ++side) {
        const std::string p = side == 0 ? "Left" : "Right";
        const float s = side == 0 ? 1.0f : -1.0f;
        const float footPhase = wrap(phase - 0.5f * side);
        const FootState foot = footAt(footPhase, s * footSpacing);
        const glm::quat footRotation = axisAngle(foot.pitch, {1, 0, 0});
        const glm::quat toeRotation = axisAngle(foot.toePitch, {1, 0, 0});
        b.solveLeg(p, foot.ankle, pelvis * glm::vec3(0, 0, 1), footRotation, toeRotation);

        // Arms swing against the legs: this arm is back when its leg is forward.
        const float swing = std::cos(a - pi * side);
        b.setLocalRotation(boneIndex(p + "Shoulder"), axisAngle(-s * 2.0f, {0, 0, 1}));
        b.setLocalRotation(boneIndex(p + "Arm"),
                           axisAngle(s * 7.0f, {0, 0, 1}) * axisAngle(24.0f * swing, {1, 0, 0}));
        b.setLocalRotation(boneIndex(p + "ForeArm"),
                           axisAngle(-(14.0f + 22.0f * 0.5f * (1 - swing)), {1, 0, 0}));
        b.setLocalRotation(boneIndex(p + "Hand"), axisAngle(-5.0f, {1, 0, 0}));
    }
    return b.pose();
}

} // namespace

bool walkFootPlanted(const std::string& side, float phase) {
    return wrap(phase - (side == "Left" ? 0.0f : 0.5f)) < stanceShare;
}

ClipDef walkClip() {
    return {"walk", cycleSeconds, 45, walkPose};
}

} // namespace assetgen::character
