#pragma once
// Builds a Pose bone by bone, parents first, from local or model-space
// rotations, with a two-bone leg solver that plants an ankle exactly.
#include "assetgen/character/skeleton.h"

#include <string>

namespace assetgen::character {

glm::quat axisAngle(float degrees, const glm::vec3& axis);

class PoseBuilder {
public:
    PoseBuilder() : pose_(bindPose()) {}

    void setLocalTranslation(int bone, const glm::vec3& translation);
    void setLocalRotation(int bone, const glm::quat& rotation);
    // Model-space rotation; the parent must already be posed.
    void setGlobalRotation(int bone, const glm::quat& rotation);

    glm::vec3 jointPosition(int bone) const;
    glm::quat globalRotation(int bone) const;

    // Poses "<side>UpLeg", "<side>Leg", "<side>Foot" and "<side>ToeBase" so
    // that the ankle lands on `ankle` with the knee bending towards
    // `kneeDirection`; foot and toe take the given model-space rotations.
    // Returns false when the ankle is out of reach (the leg is then straight).
    bool solveLeg(const std::string& side, const glm::vec3& ankle, const glm::vec3& kneeDirection,
                  const glm::quat& foot, const glm::quat& toe);

    // Longest hip-to-ankle distance the leg can reach.
    static float legReach();

    const Pose& pose() const { return pose_; }

private:
    Pose pose_;
};

} // namespace assetgen::character
