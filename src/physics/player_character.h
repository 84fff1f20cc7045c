#pragma once
// The adventurer the user steers, as the simulation sees it: the capsule
// controller is its body (how it looks is the game's to draw). Movement is
// relative to the camera's view.
#include "physics/player_facts.h"
#include "physics/player_input.h"

#include <glm/glm.hpp>

namespace vantreval {

class CharacterController;

// What one update did, for the frame's list of what happened.
struct PlayerMotion {
    bool jumped = false;
    bool landed = false;
    float landingSpeed = 0.0f; // downward speed when it came down, m/s
    bool respawned = false;    // fell below the level and starts again
    float groundDistance = 0.0f; // walked on the ground, horizontally, in metres
};

// The adventurer's model matrix: feet under the capsule centre, facing the
// view's direction along the ground. The player and the ghost share it.
glm::mat4 characterModelMatrix(const glm::vec3& capsuleCentre, const glm::vec3& viewDirection);

class PlayerCharacter {
public:
    static constexpr float fallLimit = player::fallLimit;
    // Where the shipped level starts the player; a level may start it elsewhere.
    static constexpr glm::dvec3 respawnPosition{player::startPosition};
    static constexpr float moveMinDistance = 0.001f;
    static constexpr float modelOffset = 1.5f; // feet below the capsule centre
    static constexpr float modelScale = 0.01f;

    // `start` is where the capsule comes back to after a fall.
    explicit PlayerCharacter(CharacterController* controller,
                             const glm::dvec3& start = respawnPosition);

    // The capsule centre.
    glm::vec3 position() const;

    // One frame of walking, jumping and falling as `controls` ask.
    PlayerMotion update(const PlayerControls& controls, float deltaTime,
                        const glm::vec3& viewDirection, bool boostMode);

    // The capsule centre as the scene last saw it (what is drawn).
    glm::vec3 actorPosition() const;

    CharacterController* controller = nullptr;
    glm::dvec3 start{respawnPosition};
    float jumpSpeed = player::jumpSpeed;
    bool airborne = false;
    float gravity = -player::gravity;
    float walkSpeed = player::walkSpeed;
    glm::vec3 velocity{0.0f}; // only y is used: the vertical speed
    float normalSpeedFactor = 1.0f;
    float boostSpeedFactor = 3.0f;
};

} // namespace vantreval
