/*
 * Turns wanted joint positions and model-space rotations into the parent-relative rotations held
 * in one Pose, which starts as the bind pose. A model-space request is divided by the rotation
 * accumulated over the parents, so bones have to be set from the root outwards; turning a parent
 * afterwards turns its children too. The leg solver reads the hip from the pose as it stands,
 * finds the knee by trigonometry and then sets its four bones through the same path.
 */
#include "assetgen/character/pose_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace assetgen::character {

namespace {

// Rotation taking the frame (boneAxis, side) of the bind pose to (axis, side').
glm::quat frameRotation(const glm::vec3& fromAxis, const glm::vec3& fromSide,
                        const glm::vec3& toAxis, const glm::vec3& toSide) {
    // Orthonormal frame: the axis, then the side with its share along the axis removed. A side
    // parallel to the axis leaves a zero vector, and normalising that gives NaN.
    auto frame = [](const glm::vec3& axis, const glm::vec3& side) {
        const glm::vec3 e1 = glm::normalize(axis);
        const glm::vec3 e2 = glm::normalize(side - e1 * glm::dot(e1, side));
        return glm::mat3(e1, e2, glm::cross(e1, e2));
    };
    // For an orthonormal matrix the transpose is the inverse, so this undoes the first frame and
    // then applies the second.
    return glm::normalize(
        glm::quat_cast(frame(toAxis, toSide) * glm::transpose(frame(fromAxis, fromSide))));
}

} // namespace

glm::quat axisAngle(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

void PoseBuilder::setLocalTranslation(int bone, const glm::vec3& translation) {
    pose_.translations[bone] = translation;
}

void PoseBuilder::setLocalRotation(int bone, const glm::quat& rotation) {
    pose_.rotations[bone] = rotation;
}

void PoseBuilder::setGlobalRotation(int bone, const glm::quat& rotation) {
    const int parent = adventurerSkeleton()[bone].parent;
    const glm::quat parentRotation = parent >= 0 ? globalRotation(parent) : glm::quat(1, 0, 0, 0);
    pose_.rotations[bone] = glm::normalize(glm::inverse(parentRotation) * rotation);
}

glm::vec3 PoseBuilder::jointPosition(int bone) const {
    // Column 3 of a bone's matrix is its joint; the whole skeleton is recomputed on each call.
    return glm::vec3(globalTransforms(pose_)[bone][3]);
}

glm::quat PoseBuilder::globalRotation(int bone) const {
    glm::quat rotation(1, 0, 0, 0);
    for (int b = bone; b >= 0; b = adventurerSkeleton()[b].parent)
        rotation = pose_.rotations[b] * rotation;
    return glm::normalize(rotation);
}

float PoseBuilder::legReach() {
    const auto& bones = adventurerSkeleton();
    const glm::vec3 hip = bones[boneIndex("LeftUpLeg")].joint;
    const glm::vec3 knee = bones[boneIndex("LeftLeg")].joint;
    const glm::vec3 ankle = bones[boneIndex("LeftFoot")].joint;
    return glm::length(knee - hip) + glm::length(ankle - knee);
}

// The hips must be posed first, because the hip position is taken from them. The side must be
// "Left" or "Right", the ankle must differ from the hip, and kneeDirection must not lie along the
// hip-ankle line.
bool PoseBuilder::solveLeg(const std::string& side, const glm::vec3& ankle,
                           const glm::vec3& kneeDirection, const glm::quat& foot,
                           const glm::quat& toe) {
    const auto& bones = adventurerSkeleton();
    const int upLeg = boneIndex(side + "UpLeg"), leg = boneIndex(side + "Leg");
    const int footBone = boneIndex(side + "Foot"), toeBone = boneIndex(side + "ToeBase");
    const glm::vec3 thighBind = bones[leg].joint - bones[upLeg].joint;
    const glm::vec3 shinBind = bones[footBone].joint - bones[leg].joint;
    const float thigh = glm::length(thighBind), shin = glm::length(shinBind);

    const glm::vec3 hip = jointPosition(upLeg);
    const glm::vec3 toAnkle = ankle - hip;
    const float wanted = glm::length(toAnkle);
    const float distance = std::clamp(wanted, std::abs(thigh - shin) + 1e-3f, thigh + shin - 1e-3f);
    const glm::vec3 u = toAnkle / wanted;
    const glm::vec3 w = glm::normalize(kneeDirection - u * glm::dot(u, kneeDirection));
    // Law of cosines for the angle at the hip. With thigh 42.03, shin 42.15 and distance 80 it
    // gives 0.950, about 18 degrees, which puts the knee 13 cm off the hip-ankle line.
    const float cosHip =
        (thigh * thigh + distance * distance - shin * shin) / (2 * thigh * distance);
    const float sinHip = std::sqrt(std::max(0.0f, 1.0f - cosHip * cosHip));
    const glm::vec3 knee = hip + thigh * (cosHip * u + sinHip * w);
    const glm::vec3 bendAxis = glm::cross(w, u); // the knee hinges about this
    // A leg hanging down with its knee forward has w = +Z and u = -Y, so bendAxis is +X as well
    // and the leg gets no twist.
    const glm::vec3 bindSide(1, 0, 0);

    // Thigh before shin before foot before toe: each call divides by the parent's rotation just
    // set.
    setGlobalRotation(upLeg, frameRotation(thighBind, bindSide, knee - hip, bendAxis));
    setGlobalRotation(leg, frameRotation(shinBind, bindSide, hip + u * distance - knee, bendAxis));
    setGlobalRotation(footBone, foot);
    setGlobalRotation(toeBone, toe);
    return wanted <= thigh + shin - 1e-3f;
}

} // namespace assetgen::character
