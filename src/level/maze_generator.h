#pragma once
// Mazes made from a seed and a size, of the same kind as the shipped one: on
// the same grid of 4 m cells (3 m of floor, a 1 m wall), with the open square
// around the island, its moat and bridge at the origin, the start beside it,
// seven keys that count and a decoy, four to win. A candidate that breaks a
// level rule is never handed out: the seed's next candidate is taken, so a
// seed names one maze. Keys lie far from the start and from each other: the
// shortest winning walk is, for the map's size, about as long as the shipped
// maze's or longer (winningRouteRatio).
#include "level/level_plan.h"

#include <cstdint>
#include <optional>

namespace vantreval::level {

// Moves with every change that makes a seed give another maze. Everything
// that names a generated maze carries it, so an old seed's records, replays
// and ghost are never taken for a new maze.
inline constexpr int mazeGeneratorVersion = 2;

enum class MazeSize { small, medium, large };

// What one size is made of.
struct MazeRecipe {
    int columns;       // cells along x
    int rows;          // cells along z
    int halls;         // open 2 x 2 halls besides the centre's
    int loopsPer100;   // openings per hundred cells that close a long way round
    int newestPercent; // how often a corridor grows on from its newest end
                       // (long winding ways) rather than from anywhere
};
const MazeRecipe& mazeRecipe(MazeSize size);

struct GeneratedLevel {
    LevelPlan plan;
    int candidate = 0; // which of the seed's candidates was handed out
};

// The maze of a seed at a size. Empty only when none of the seed's first
// candidates is fair, which the suite's sweep over seeds says does not happen.
std::optional<GeneratedLevel> generateLevel(std::uint64_t seed, MazeSize size);

// One candidate as built, before the rules are asked; nothing when its keys
// leave too short a winning walk for its size.
std::optional<LevelPlan> mazeCandidate(std::uint64_t candidateSeed, MazeSize size);

// The seed of a seed's n-th candidate.
std::uint64_t candidateSeed(std::uint64_t seed, int candidate);

// How long the winning walk is for the maze's size: the shortest winning
// route in metres over the square root of the map's area. Zero when no route wins.
float winningRouteRatio(const LevelPlan& plan);

} // namespace vantreval::level
