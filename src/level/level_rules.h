#pragma once
// The rules a level must meet, worked out on the layout: where the capsule's
// centre can stand, where it can walk to, and how far the walks are.
#include "level/level_facts.h"
#include "level/level_layout.h"
#include "level/level_plan.h"

#include <cstdint>
#include <vector>

namespace vantreval::level {

struct WalkOptions {
    bool bridge = true;
    // How far the capsule centre must be over solid ground at the moat's edges:
    // +radius asks for the whole footprint to be supported (used to prove that
    // something can be reached); -radius accepts a centre hanging just over the
    // edge (used to prove that something cannot be reached).
    float edgeMargin = 0.5f;
    float spacing = 0.25f; // distance between samples
    // Distance the capsule centre keeps from the walls; a route planner may
    // ask for more to stay clear of the corners.
    float wallClearance = level::capsuleRadius + level::contactOffset;
};

// Samples of the capsule centre's (x, z) over the whole map.
class WalkGrid {
public:
    WalkGrid(const LevelLayout& layout, const WalkOptions& options);

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 point(int i, int j) const;
    bool standable(int i, int j) const { return standable_[index(i, j)] != 0; }
    // Nearest sample to a world point (clamped to the grid).
    glm::ivec2 nearestSample(glm::vec2 p) const;

    // Walking distance from `from` to every sample (8-neighbour steps through
    // standable samples); a negative value marks an unreachable sample.
    std::vector<float> distancesFrom(glm::ivec2 from) const;
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(i);
    }

private:
    glm::vec2 origin_;
    float spacing_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> standable_; // bytes, not bits: read in every step of a search
};

// Floor cells that lie in no fully open 3 x 3 block, i.e. spots where walls
// stand closer than three metres apart.
std::vector<glm::ivec2> narrowFloorCells(const LevelLayout& layout);

// Whether a capsule centre at (x, z) stands on something solid (floor, island,
// or the bridge when present) with the given edge margin.
bool isSupported(const LevelLayout& layout, glm::vec2 p, bool bridge, float edgeMargin);

// The farthest horizontal distance a walking jump covers while landing `rise`
// higher than it started.
float longestJump(float rise);

// A reachable sample inside the zone with the shortest walk from `distances`'
// origin, or (-1, -1) when none is reachable.
struct ZoneReach {
    glm::ivec2 sample{-1, -1};
    float distance = -1.0f;
};
ZoneReach nearestInZone(const WalkGrid& grid, const std::vector<float>& distances, float minX,
                        float maxX, float minZ, float maxZ);

ZoneReach nearestInZone(const WalkGrid& grid, const std::vector<float>& distances,
                        const Zone& zone);

struct RouteSummary {
    bool complete = false; // every stop on the way could be reached
    float length = 0;      // the walk in metres
};
// The shortest walk from the start through every key to the goal.
RouteSummary shortestRoute(const LevelPlan& plan);
// The shortest tour over stops 0 (the start), 1..n (keys) and n + 1 (the
// goal), given the distances between them: from the start through `needed`
// of the keys whose bit is set in `eligible`, in any order, to the goal.
// Infinite when there is none.
float shortestTour(const std::vector<std::vector<float>>& distances, unsigned eligible, int needed);
// The shortest walk that wins: from the start through as many counting keys
// as win (whichever they are) to the goal.
RouteSummary shortestWinningRoute(const LevelPlan& plan);

} // namespace vantreval::level
