#pragma once
// What every level shares: the player's reach it is built around, the centre
// with its moat, and the open rectangles that pick-ups and the goal use.
// Where a level puts its keys is the level's own (level_plan.h).
#include "physics/player_facts.h"

namespace vantreval::level {

using player::capsuleHeight;
using player::capsuleRadius;
using player::contactOffset;
using player::fallLimit;
using player::gravity;
using player::jumpSpeed;
using player::standingCentreHeight;
using player::startPosition;
using player::stepLength;
using player::stepOffset;
using player::walkSpeed;

// The centre: an island inside a round moat of lava, the bridge over it.
inline constexpr float islandRadius = 2.5f;
inline constexpr float moatOuterRadius = 6.5f;
// Every level asks for this many counting keys: the splits name them.
inline constexpr int keysToWin = 4;

// A capsule centre below this has left every floor: it is going down into the moat.
inline constexpr float belowTheFloors = 0.0f;

// An open rectangle in (x, z), tested in double precision:
// minX < x < maxX and minZ < z < maxZ.
struct Zone {
    double minX, maxX, minZ, maxZ;
    constexpr bool contains(double x, double z) const {
        return minX < x && x < maxX && minZ < z && z < maxZ;
    }
    constexpr bool operator==(const Zone&) const = default;
};

// The goal around the origin, with its height band.
inline constexpr Zone goalZone{-1.2, 1.2, -1.2, 1.2};
inline constexpr double goalMinY = -2.0;
inline constexpr double goalMaxY = 2.0;

} // namespace vantreval::level
