#pragma once
// Our capsule character controller: a kinematic capsule moved by swept
// collision queries against the static scene (collide and slide, climbing
// steps, refusing steep slopes). Bullet's own kinematic controller sticks and
// jitters in corners, so the movement rules live here.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/glm.hpp>

#include <vector>

class btCollisionWorld;

namespace vantreval {

// Which sides of the capsule touched something during a move.
enum CollisionFlag : unsigned {
    CollisionSides = 1u << 0,
    CollisionUp = 1u << 1,
    CollisionDown = 1u << 2,
};
using CollisionFlags = unsigned;

struct CapsuleControllerDesc {
    float radius = 0.5f;
    float height = 1.8f;        // between the centres of the two hemispheres
    float slopeLimit = 0.707f;  // cosine of the steepest walkable slope
    float contactOffset = 0.1f; // gap kept between the capsule and the geometry
    float stepOffset = 0.5f;
    float friction = 0.5f;
    float restitution = 0.1f;
    glm::dvec3 position{0.0};
};

// What a move collides with; the default takes everything in the scene.
struct ControllerFilters {
    bool staticObjects = true;
    bool otherObjects = true;
};

struct ControllerContact {
    glm::vec3 point{};
    glm::vec3 normal{};
};

struct ControllerSweep {
    glm::vec3 from{};
    glm::vec3 to{};
    float fraction = 1.0f; // 1 when nothing was hit
};

class CharacterController {
public:
    static constexpr glm::vec3 upDirection{0.0f, 1.0f, 0.0f};

    // Adds the controller's own actor to `world`; the world must outlive it.
    CharacterController(btCollisionWorld& world, const CapsuleControllerDesc& desc);
    CharacterController(const CharacterController&) = delete;
    CharacterController& operator=(const CharacterController&) = delete;
    ~CharacterController();

    // Moves the capsule by `displacement` as far as the scene allows. Motions
    // shorter than `minDistance` are not carried out; what is left of a motion
    // after meeting something slides on however short it is. `elapsed` (the
    // frame's duration) is ignored: in a static scene no motion depends on time.
    CollisionFlags move(const glm::vec3& displacement, float minDistance, float elapsed,
                        const ControllerFilters& filters = {});

    // Capsule centre.
    glm::dvec3 position() const { return position_; }
    // Teleports the capsule centre; overlaps are resolved by the next move.
    void setPosition(const glm::dvec3& centre);
    // Bottom of the capsule less the contact offset: where the feet touch ground.
    glm::dvec3 footPosition() const;

    // The kinematic actor that stands for the capsule in the scene; its pose
    // follows the controller at each step of the scene.
    btCollisionObject* actor() { return &actor_; }
    glm::vec3 actorPosition() const;
    void updateActorPose();

    float radius() const { return desc_.radius; }
    float height() const { return desc_.height; }
    float contactOffset() const { return desc_.contactOffset; }
    float stepOffset() const { return desc_.stepOffset; }
    float slopeLimit() const { return desc_.slopeLimit; }
    float friction() const { return desc_.friction; }
    float restitution() const { return desc_.restitution; }

    const std::vector<ControllerContact>& lastContacts() const { return contacts_; }
    const std::vector<ControllerSweep>& lastSweeps() const { return sweeps_; }

private:
    struct Hit;
    enum class Pass { Up, Side, Down };
    struct Attempt {
        glm::vec3 position{};
        CollisionFlags flags = 0;
        bool steepSupport = false; // the down pass met ground too steep to stand on
        glm::vec3 climb{0.0f};     // horizontal direction of a step being climbed, or zero
    };

    Attempt attemptMove(const glm::vec3& start, const glm::vec3& side, float vertical, float step);
    glm::vec3 slide(glm::vec3 position, glm::vec3 delta, Pass pass, Attempt& attempt);
    bool sweep(const glm::vec3& from, const glm::vec3& delta, Hit& hit);
    glm::vec3 recoverFromPenetration(glm::vec3 position);
    bool walkable(const glm::vec3& normal) const;
    // Whether the capsule can stand on what `hit` touched; `climb` as in Attempt.
    bool standsOn(const Hit& hit, const glm::vec3& climb) const;

    btCollisionWorld& world_;
    CapsuleControllerDesc desc_;
    btCapsuleShape actorShape_;
    btCapsuleShape sweepShape_; // grown by the contact offset
    btCollisionObject actor_;
    glm::dvec3 position_{0.0};
    int filterMask_ = 0;
    float supportLimit_ = 0.0f; // highest edge that still counts as ground in this move
    std::vector<ControllerContact> contacts_;
    std::vector<ControllerSweep> sweeps_;
};

} // namespace vantreval
