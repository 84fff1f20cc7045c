/*
 * Turns one frame's controls into a single capsule move and reports what came of it. The vertical
 * speed and the airborne flag carry over between updates: jump and gravity change the speed before
 * the move, and the collision flags of the move settle both for the next update. Without a
 * controller, the positions fall back to the start and an update does nothing.
 */
#include "physics/player_character.h"

#include "physics/character_controller.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vantreval {

PlayerCharacter::PlayerCharacter(CharacterController* capsule, const glm::dvec3& startAt)
    : controller(capsule), start(startAt) {}

glm::vec3 PlayerCharacter::position() const {
    return controller ? glm::vec3(controller->position()) : glm::vec3(start);
}

glm::vec3 PlayerCharacter::actorPosition() const {
    return controller ? controller->actorPosition() : glm::vec3(start);
}

PlayerMotion PlayerCharacter::update(const PlayerControls& controls, float deltaTime,
                                     const glm::vec3& viewDirection, bool boostMode) {
    PlayerMotion motion;
    if (!controller) return motion; // its creation failed and said so
    const float factor = boostMode ? boostSpeedFactor : normalSpeedFactor;
    // Flattened to the ground and rescaled, so looking up or down does not slow the walk. The view
    // needs some horizontal part, as a zero vector has no direction.
    const glm::vec3 forward = glm::normalize(glm::vec3(viewDirection.x, 0.0f, viewDirection.z));
    const glm::vec3 right(-forward.z, 0.0f, forward.x);
    const float stride = deltaTime * walkSpeed * factor;

    // Keys give whole terms, so the sum is the same as adding each key's.
    glm::vec3 displacement =
        forward * (stride * controls.move.y) + right * (stride * controls.move.x);

    // Taken before the jump below sets the flag, so a jump's own frame cannot count as a landing.
    const bool wasAirborne = airborne;
    if (controls.jump && (!airborne || boostMode)) {
        velocity.y = jumpSpeed;
        airborne = true;
        motion.jumped = true;
    }
    if (airborne) velocity.y += deltaTime * gravity;

    // The actor's pose is where the scene last saw the capsule.
    if (controller->actorPosition().y < fallLimit) {
        controller->setPosition(start);
        motion.respawned = true;
    }

    displacement.y += deltaTime * velocity.y;
    // Taken after a respawn, so the way back to the start is not counted as ground walked.
    const glm::dvec3 before = controller->position();
    CollisionFlags flags = controller->move(displacement, moveMinDistance, deltaTime);
    // A head bumped on something ends the rise: the fall starts at once.
    if ((flags & CollisionUp) && velocity.y > 0.0f) velocity.y = 0.0f;
    if (flags & CollisionDown) {
        if (wasAirborne && !motion.respawned) {
            motion.landed = true;
            motion.landingSpeed = -velocity.y;
        }
        velocity.y = 0.0f;
        airborne = false;
        const glm::dvec3 moved = controller->position() - before;
        motion.groundDistance = static_cast<float>(glm::length(glm::dvec2(moved.x, moved.z)));
    } else {
        // Walking off an edge also ends up here; gravity then first acts in the next update.
        airborne = true;
    }
    return motion;
}

glm::mat4 characterModelMatrix(const glm::vec3& p, const glm::vec3& viewDirection) {
    using Body = PlayerCharacter;
    const glm::vec3 forward = glm::normalize(glm::vec3(viewDirection.x, 0.0f, viewDirection.z));
    // Up cross forward, which keeps the rotation free of mirroring: forward (0, 0, 1) gives side
    // (1, 0, 0), no turn at all.
    const glm::vec3 side(forward.z, 0.0f, -forward.x);
    glm::mat4 rotation(1.0f);
    rotation[0] = glm::vec4(side, 0.0f);
    rotation[1] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    rotation[2] = glm::vec4(forward, 0.0f);
    return glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y - Body::modelOffset, p.z)) *
           rotation * glm::scale(glm::mat4(1.0f), glm::vec3(Body::modelScale));
}

} // namespace vantreval
