#pragma once
// Fixed facts of the game that the level must be built around: where the
// player starts, where the eight keys are drawn and picked up, where the goal
// is, and the size and reach of the player's capsule.
#include <glm/glm.hpp>

#include <array>

namespace assetgen::facts {

// Capsule centre at start and after a fall.
inline const glm::vec3 startPosition{5.0f, 2.0f, 5.0f};

inline const std::array<glm::vec3, 8> keyPositions = {
    glm::vec3{30.0f, 1.0f, 27.0f},  glm::vec3{-30.0f, 1.0f, -29.0f},
    glm::vec3{-30.0f, 1.0f, 29.0f}, glm::vec3{30.0f, 1.0f, -29.0f},
    glm::vec3{-8.0f, 1.0f, 34.75f}, glm::vec3{-5.0f, 1.0f, -40.25f},
    glm::vec3{52.5f, 1.0f, -2.0f},  glm::vec3{-41.25f, 1.0f, -3.0f}};

inline constexpr float capsuleRadius = 0.5f;
inline constexpr float capsuleHeight = 1.8f; // between the hemisphere centres
inline constexpr float contactOffset = 0.1f;
inline constexpr float stepOffset = 0.5f;
inline constexpr float fallLimit = -5.0f;
inline constexpr float walkSpeed = 2.5f;
inline constexpr float jumpSpeed = 5.0f;
inline constexpr float gravity = 9.81f;

// Height of the capsule centre above the ground it stands on.
inline constexpr float standingCentreHeight = capsuleHeight * 0.5f + capsuleRadius + contactOffset;

// An open rectangle in (x, z): minX < x < maxX and minZ < z < maxZ.
struct Zone {
    float minX, maxX, minZ, maxZ;
    bool contains(float x, float z) const { return minX < x && x < maxX && minZ < z && z < maxZ; }
};

// Where the capsule centre picks up key `index`: 0.5 either side in x (key 0 is
// a little wider, 0.55; the narrower zone is used so the rule holds for both),
// and in z from 1.7 to 0.2 below the key.
inline Zone keyZone(int index) {
    const glm::vec3& k = keyPositions[static_cast<std::size_t>(index)];
    return {k.x - 0.5f, k.x + 0.5f, k.z - 1.7f, k.z - 0.2f};
}

inline const Zone goalZone{-1.2f, 1.2f, -1.2f, 1.2f};
inline constexpr float goalMinY = -2.0f;
inline constexpr float goalMaxY = 2.0f;

} // namespace assetgen::facts
