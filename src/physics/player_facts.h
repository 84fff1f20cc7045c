#pragma once
// The player's body and reach: the capsule's size, where it starts and comes
// back after a fall, and how fast it walks and jumps. The level is built
// around these (tools/assetgen includes this header), so they live once, here.
#include <glm/glm.hpp>

namespace vantreval::player {

// Capsule centre at start and after a fall.
inline constexpr glm::vec3 startPosition{5.0f, 2.0f, 5.0f};

inline constexpr float capsuleRadius = 0.5f;
inline constexpr float capsuleHeight = 1.8f; // between the hemisphere centres
inline constexpr float contactOffset = 0.1f; // gap kept to the geometry
inline constexpr float stepOffset = 0.5f;
inline constexpr float fallLimit = -5.0f; // below this the player starts again
inline constexpr float walkSpeed = 2.5f;
inline constexpr float jumpSpeed = 5.0f;
inline constexpr float gravity = 9.81f; // downwards
// One loop of the adventurer's walk clip (two footfalls); its planted foot
// moves back at walkSpeed, so a foot comes down every half loop's distance.
inline constexpr float walkCycleSeconds = 15.0f / 24.0f;
// Ground walked from one footstep to the next: a footstep sound per footfall.
inline constexpr float stepLength = walkSpeed * walkCycleSeconds * 0.5f;

// Height of the capsule centre above the ground it stands on.
inline constexpr float standingCentreHeight = capsuleHeight * 0.5f + capsuleRadius + contactOffset;

} // namespace vantreval::player
