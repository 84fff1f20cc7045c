#pragma once
// Where the level's keys lie, where they are picked up and where the goal is.
// The generator builds the maze around these facts and the game's rules test
// them, so both read this one header.
#include "physics/player_facts.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

namespace vantreval::level {

using player::capsuleHeight;
using player::capsuleRadius;
using player::contactOffset;
using player::fallLimit;
using player::gravity;
using player::jumpSpeed;
using player::standingCentreHeight;
using player::stepLength;
using player::startPosition;
using player::stepOffset;
using player::walkSpeed;

// The centre: an island inside a round moat of lava, the bridge over it.
inline constexpr float islandRadius = 2.5f;
inline constexpr float moatOuterRadius = 6.5f;
// A capsule centre below this has left every floor: it is going down into the moat.
inline constexpr float belowTheFloors = 0.0f;

inline constexpr std::size_t keyCount = 8;
inline constexpr int keysToWin = 4;

// Key 0 is a decoy: it vanishes when taken but does not count.
inline constexpr std::array<glm::vec3, keyCount> keyPositions = {
    glm::vec3{30.0f, 1.0f, 27.0f},  glm::vec3{-30.0f, 1.0f, -29.0f},
    glm::vec3{-30.0f, 1.0f, 29.0f}, glm::vec3{30.0f, 1.0f, -29.0f},
    glm::vec3{-8.0f, 1.0f, 34.75f}, glm::vec3{-5.0f, 1.0f, -40.25f},
    glm::vec3{52.5f, 1.0f, -2.0f},  glm::vec3{-41.25f, 1.0f, -3.0f}};

inline constexpr bool keyCounts(std::size_t index) {
    return index != 0;
}

// An open rectangle in (x, z), tested in double precision:
// minX < x < maxX and minZ < z < maxZ.
struct Zone {
    double minX, maxX, minZ, maxZ;
    constexpr bool contains(double x, double z) const {
        return minX < x && x < maxX && minZ < z && z < maxZ;
    }
};

// Where the capsule centre picks up key `index`: a strip in front of the key
// (from 1.7 to 0.2 below it in z), 0.5 either side in x, 0.55 for key 0.
inline constexpr Zone keyZone(std::size_t index) {
    const glm::vec3& k = keyPositions[index];
    const double halfWidth = index == 0 ? 0.55 : 0.5;
    const double x = k.x, z = k.z;
    return {x - halfWidth, x + halfWidth, z - 1.7, z - 0.2};
}

// The goal around the origin, with its height band.
inline constexpr Zone goalZone{-1.2, 1.2, -1.2, 1.2};
inline constexpr double goalMinY = -2.0;
inline constexpr double goalMaxY = 2.0;

} // namespace vantreval::level
