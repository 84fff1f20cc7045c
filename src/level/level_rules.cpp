/*
 * Works out where a capsule can stand and how far it has to walk. WalkGrid samples the map into
 * standable points and searches shortest paths over them; nearestInZone picks the closest reached
 * sample in a zone, and the route functions join such distances into the shortest tour from the
 * start over the keys to the goal. Out of reach is -1 in the grid's distances but infinity in the
 * tour's table, so the sign must be tested before grid distances are compared. The narrow-passage
 * and jump checks need no grid.
 */
#include "level/level_rules.h"

#include "level/centre_geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <queue>

namespace vantreval::level {

// p is relative to the world origin, the middle of the moat. A positive margin keeps the centre
// back from both edges, a negative one lets it hang over: with radii 3 and 7 and a margin of 0.4,
// the ground ends at 2.6 and starts again at 7.4.
bool isSupported(const LevelLayout& layout, glm::vec2 p, bool bridge, float edgeMargin) {
    const float r = glm::length(p);
    if (r <= layout.islandRadius - edgeMargin) return true;
    if (r >= layout.moatOuterRadius + edgeMargin) return true;
    if (!bridge) return false;
    const glm::vec2 axis = layout.bridgeDirection;
    // Splits p into a part along the bridge and one across it, using the axis turned by 90
    // degrees. For the axis (-1, 0) and p = (-5, 1), along is 5 and across is 1. On the far side
    // of the island along is negative, so only one side has a bridge.
    const float along = glm::dot(p, axis);
    const float across = std::abs(glm::dot(p, glm::vec2(-axis.y, axis.x)));
    // The deck counts from a capsule radius inside the island's edge to the same distance past the
    // outer one. With a margin of one radius it just meets the ground at both ends; a larger
    // margin would leave a gap that no sample could stand in.
    return across <= layout.bridgeWidth * 0.5f - edgeMargin &&
           along >= layout.islandRadius - level::capsuleRadius &&
           along <= layout.moatOuterRadius + level::capsuleRadius;
}

namespace {

// Too close to one of the bridge's rails or posts for the capsule to stand.
bool besideRail(const LevelLayout& layout, glm::vec2 p, float clearance) {
    const BridgeRails rails = bridgeRails(layout);
    const glm::vec2 axis = layout.bridgeDirection;
    const float along = glm::dot(p, axis);
    const float across = std::abs(glm::dot(p, glm::vec2(-axis.y, axis.x)));
    // across has no sign, so one test covers the rails on both sides. Each is a band around
    // `side`, grown by the clearance in width and length.
    return along > rails.alongMin - clearance && along < rails.alongMax + clearance &&
           std::abs(across - rails.side) < rails.halfThickness + clearance;
}

} // namespace

WalkGrid::WalkGrid(const LevelLayout& layout, const WalkOptions& options)
    : origin_(layout.originX, layout.originZ), spacing_(options.spacing) {
    // Rounded down so that the last sample stays inside the map: 10 columns at a spacing of 0.3
    // give 33 samples, the last at 9.75.
    width_ = static_cast<int>(std::floor(static_cast<float>(layout.columns()) / spacing_));
    height_ = static_cast<int>(std::floor(static_cast<float>(layout.rowCount()) / spacing_));
    standable_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    const float clearance = options.wallClearance;
    for (int j = 0; j < height_; ++j) {
        for (int i = 0; i < width_; ++i) {
            const glm::vec2 p = point(i, j);
            // Every cell under a square of half size `clearance` must be floor. Near a wall's
            // corner this is stricter than a round footprint would be.
            const glm::ivec2 lo = layout.cellOf(p.x - clearance, p.y - clearance);
            // The small amount taken off keeps a square that ends on a cell border out of the next
            // cell: 2.5 + 0.5 = 3.0 would count column 3, 2.9999 does not.
            const glm::ivec2 hi = layout.cellOf(p.x + clearance - 1e-4f, p.y + clearance - 1e-4f);
            bool open = true;
            for (int r = lo.y; r <= hi.y && open; ++r)
                for (int c = lo.x; c <= hi.x && open; ++c)
                    open = layout.isFloor(c, r);
            // Rails exist only with the bridge, so they block nothing when it is left out.
            standable_[index(i, j)] = open &&
                                      isSupported(layout, p, options.bridge, options.edgeMargin) &&
                                      !(options.bridge && besideRail(layout, p, clearance));
        }
    }
}

glm::vec2 WalkGrid::point(int i, int j) const {
    return origin_ +
           spacing_ * glm::vec2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
}

// Undoes point(), which puts samples in the middle of their squares: with origin 0 and spacing
// 0.5, x = 1.3 gives 2.1 and so sample 2, at 1.25. The grid needs at least one sample for the
// clamp to be valid, and the sample found may not be standable.
glm::ivec2 WalkGrid::nearestSample(glm::vec2 p) const {
    const glm::vec2 f = (p - origin_) / spacing_ - 0.5f;
    return {std::clamp(static_cast<int>(std::lround(f.x)), 0, width_ - 1),
            std::clamp(static_cast<int>(std::lround(f.y)), 0, height_ - 1)};
}

// Dijkstra's search over the eight neighbours of each sample. Whatever still holds -1 at the end
// cannot be reached; from a start outside the grid or not standable, that is everything.
std::vector<float> WalkGrid::distancesFrom(glm::ivec2 from) const {
    std::vector<float> distance(standable_.size(), -1.0f);
    if (from.x < 0 || from.y < 0 || from.x >= width_ || from.y >= height_ ||
        !standable(from.x, from.y))
        return distance;
    // The open list holds (distance, sample) packed in one integer: the bits
    // of a float >= 0 order as its value, so this pops in the order a pair
    // (distance, sample) would, at half the size and with one comparison.
    const auto entry = [](float d, std::size_t at) {
        std::uint32_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        // The distance sits in the upper half and decides the order; the sample only breaks ties
        // and has to fit in 32 bits.
        return static_cast<std::uint64_t>(bits) << 32 | static_cast<std::uint64_t>(at);
    };
    // greater puts the smallest entry on top, where the default would give the largest.
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> open;
    distance[index(from.x, from.y)] = 0.0f;
    open.push(entry(0.0f, index(from.x, from.y)));
    const float diagonal = spacing_ * std::sqrt(2.0f);
    while (!open.empty()) {
        const std::uint64_t top = open.top();
        open.pop();
        const std::size_t at = static_cast<std::size_t>(top & 0xffffffffu);
        const std::uint32_t bits = static_cast<std::uint32_t>(top >> 32);
        float d;
        std::memcpy(&d, &bits, sizeof d);
        // A sample is pushed again each time its distance improves, and the older entries stay in
        // the list. They come out later with a larger d and are dropped here. The test must let
        // equal values through, or the current entry would be lost too.
        if (d > distance[at]) continue;
        const int i = static_cast<int>(at % static_cast<std::size_t>(width_));
        const int j = static_cast<int>(at / static_cast<std::size_t>(width_));
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                if (di == 0 && dj == 0) continue;
                const int ni = i + di, nj = j + dj;
                if (ni < 0 || nj < 0 || ni >= width_ || nj >= height_ || !standable(ni, nj))
                    continue;
                // A diagonal step must not cut a corner.
                if (di != 0 && dj != 0 && (!standable(i + di, j) || !standable(i, j + dj)))
                    continue;
                // Paths turn only in steps of 45 degrees, so they can be longer than a straight
                // walk: two samples across and one down cost 1 + 1.414 = 2.414 spacings instead of
                // 2.236.
                const float nd = d + ((di != 0 && dj != 0) ? diagonal : spacing_);
                const std::size_t n = index(ni, nj);
                // The -1 of an unreached sample needs its own test, since no new distance is
                // smaller than it.
                if (distance[n] < 0.0f || nd < distance[n]) {
                    distance[n] = nd;
                    open.push(entry(nd, n));
                }
            }
        }
    }
    return distance;
}

// A floor cell is wide enough if some 3 by 3 block of floor contains it, so every such block marks
// its nine cells and the unmarked floor is returned. No block fits into a corridor two cells wide,
// while in a corner of a wide one a block still reaches the last cell. A map under three cells in
// either direction has no blocks at all.
std::vector<glm::ivec2> narrowFloorCells(const LevelLayout& layout) {
    const int w = layout.columns(), h = layout.rowCount();
    std::vector<bool> covered(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    for (int r = 0; r + 2 < h; ++r) {
        for (int c = 0; c + 2 < w; ++c) {
            bool open = true;
            for (int dr = 0; dr < 3 && open; ++dr)
                for (int dc = 0; dc < 3 && open; ++dc)
                    open = layout.isFloor(c + dc, r + dr);
            if (!open) continue;
            for (int dr = 0; dr < 3; ++dr)
                for (int dc = 0; dc < 3; ++dc)
                    covered[static_cast<std::size_t>(r + dr) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(c + dc)] = true;
        }
    }
    std::vector<glm::ivec2> narrow;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (layout.isFloor(c, r) &&
                !covered[static_cast<std::size_t>(r) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(c)])
                narrow.emplace_back(c, r);
    return narrow;
}

float longestJump(float rise) {
    // Vertical: rise = v t - g t^2 / 2 on the way down; take the later root.
    const float v = level::jumpSpeed, g = level::gravity;
    const float disc = v * v - 2.0f * g * rise;
    // The top of the jump, v^2 / 2g, lies below the rise, so there is no landing. With v = 5, g =
    // 10 and a rise of 1, disc is 25 - 20 = 5 and the time in the air 0.72; a rise of 2 gives -15
    // and ends here.
    if (disc < 0.0f) return 0.0f;
    const float t = (v + std::sqrt(disc)) / g;
    return level::walkSpeed * t;
}

ZoneReach nearestInZone(const WalkGrid& grid, const std::vector<float>& distances, float minX,
                        float maxX, float minZ, float maxZ) {
    ZoneReach best;
    for (int j = 0; j < grid.height(); ++j) {
        for (int i = 0; i < grid.width(); ++i) {
            const glm::vec2 p = grid.point(i, j);
            // p.y holds the world's z. The bounds are strict, and a zone so small that it falls
            // between the samples counts as out of reach.
            if (!(minX < p.x && p.x < maxX && minZ < p.y && p.y < maxZ)) continue;
            const float d = distances[grid.index(i, j)];
            // A best distance below 0 means nothing found yet, and callers read it as unreachable.
            // Of equal distances the first found stays.
            if (d >= 0.0f && (best.distance < 0.0f || d < best.distance)) best = {{i, j}, d};
        }
    }
    return best;
}

ZoneReach nearestInZone(const WalkGrid& grid, const std::vector<float>& distances,
                        const Zone& zone) {
    return nearestInZone(grid, distances, static_cast<float>(zone.minX),
                         static_cast<float>(zone.maxX), static_cast<float>(zone.minZ),
                         static_cast<float>(zone.maxZ));
}

namespace {

// Walking distances between the stops: 0 the start, 1..n the keys' zones, n + 1
// the goal; nothing when one of them cannot be reached from the start.
std::optional<std::vector<std::vector<float>>> stopDistances(const LevelPlan& plan) {
    const WalkGrid grid(plan.layout, WalkOptions{});
    std::vector<glm::ivec2> stops{grid.nearestSample({plan.start.x, plan.start.z})};
    const std::vector<float> fromStart = grid.distancesFrom(stops[0]);
    // Each zone is stood for by the one sample nearest the start, whichever stop the walk comes
    // from, so tours are the shortest between these points and not between the zones as wholes. A
    // decoy out of reach ends the search like any other key.
    for (const KeyPlace& key : plan.keys) {
        const ZoneReach reach = nearestInZone(grid, fromStart, key.zone);
        if (reach.distance < 0.0f) return std::nullopt;
        stops.push_back(reach.sample);
    }
    const ZoneReach goal = nearestInZone(grid, fromStart, plan.goal);
    if (goal.distance < 0.0f) return std::nullopt;
    stops.push_back(goal.sample);

    const std::size_t n = stops.size();
    std::vector<std::vector<float>> d(n, std::vector<float>(n));
    // One search for each stop, with the start's reused. Steps work both ways and every stop was
    // reached from the start, so no entry is -1.
    for (std::size_t a = 0; a < n; ++a) {
        const std::vector<float> from = a == 0 ? fromStart : grid.distancesFrom(stops[a]);
        for (std::size_t b = 0; b < n; ++b)
            d[a][b] = from[grid.index(stops[b].x, stops[b].y)];
    }
    return d;
}

} // namespace

// Dynamic programming over sets of keys: best[mask][last] is the shortest walk from the start that
// takes exactly the keys in mask and ends at `last`. Key k is stop k + 1 in d. With three keys,
// eligible 101 in binary and needed 2, the result is the shorter of start-0-2-goal and
// start-2-0-goal.
float shortestTour(const std::vector<std::vector<float>>& d, unsigned eligible, int needed) {
    const int keys = static_cast<int>(d.size()) - 2;
    const std::size_t goal = d.size() - 1;
    const float inf = std::numeric_limits<float>::infinity();
    if (needed == 0) return d[0][goal];
    std::vector<std::vector<float>> best(std::size_t{1} << keys, std::vector<float>(keys, inf));
    for (int k = 0; k < keys; ++k)
        if (eligible & (1u << k)) best[1u << k][k] = d[0][k + 1];
    float shortest = inf;
    // Adding a key always makes the mask larger, so counting upwards finds every entry final
    // before it is extended.
    for (unsigned mask = 1; mask < best.size(); ++mask) {
        const int taken = std::popcount(mask);
        for (int last = 0; last < keys; ++last) {
            const float here = best[mask][last];
            if (!(mask & (1u << last)) || here == inf) continue;
            // A set of the needed size goes straight to the goal and is not extended, so larger
            // sets stay at infinity. If fewer keys are eligible than needed, the result is
            // infinity.
            if (taken == needed) {
                shortest = std::min(shortest, here + d[last + 1][goal]);
                continue;
            }
            for (int next = 0; next < keys; ++next) {
                if ((mask & (1u << next)) || !(eligible & (1u << next))) continue;
                float& slot = best[mask | (1u << next)][next];
                slot = std::min(slot, here + d[last + 1][next + 1]);
            }
        }
    }
    return shortest;
}

namespace {

// More keys than this make the tour's table too large to be worth it.
constexpr std::size_t mostKeysToTour = 16;

// An infinite length becomes "no route" with length 0, so callers never see infinity.
RouteSummary summary(float length) {
    return {std::isfinite(length), std::isfinite(length) ? length : 0.0f};
}

} // namespace

// Visits every key, decoys included: three keys give the mask 8 - 1 = 7, all bits set, and all
// three are needed. With no keys it is the plain walk to the goal.
RouteSummary shortestRoute(const LevelPlan& plan) {
    if (plan.keyCount() > mostKeysToTour) return {};
    const auto d = stopDistances(plan);
    if (!d) return {};
    const int keys = static_cast<int>(plan.keyCount());
    return summary(shortestTour(*d, (1u << keys) - 1u, keys));
}

RouteSummary shortestWinningRoute(const LevelPlan& plan) {
    if (plan.keyCount() > mostKeysToTour) return {};
    const auto d = stopDistances(plan);
    if (!d) return {};
    unsigned counting = 0;
    // Decoys get no bit, so the tour never stops at one: if keys 0 and 2 count, the mask is 5.
    for (std::size_t k = 0; k < plan.keyCount(); ++k)
        if (plan.keys[k].counts) counting |= 1u << k;
    if (std::popcount(counting) < plan.keysToWin) return {};
    // A goal of zero or fewer keys is taken as none needed, which leaves the direct walk.
    return summary(shortestTour(*d, counting, std::max(plan.keysToWin, 0)));
}

} // namespace vantreval::level
