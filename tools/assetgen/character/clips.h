#pragma once
// The adventurer's two looping clips, as pose functions of the loop phase.
#include "assetgen/character/skeleton.h"
#include "physics/player_facts.h"

#include <functional>
#include <string>

namespace assetgen::character {

// The player walks at 2.5 units per second and is drawn at scale 0.01.
constexpr float walkSpeedCm = vantreval::player::walkSpeed * 100.0f;
// Assimp's FBX files run at 24 frames per second, the importer's tick rate.
constexpr int ticksPerSecond = 24;

struct ClipDef {
    std::string name;
    float seconds = 1.0f;
    int keyIntervals = 1; // keys at k * seconds / keyIntervals, k = 0..keyIntervals
    std::function<Pose(float phase)> pose; // phase in [0, 1], periodic
};

ClipDef walkClip();
ClipDef idleClip();

// Walk only: whether the foot of `side` ("Left", "Right") is on the ground at
// `phase`; while it is, the ball of that foot moves back at the walking speed.
bool walkFootPlanted(const std::string& side, float phase);

} // namespace assetgen::character
