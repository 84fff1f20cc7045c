/*
 * Builds a demo walk on a grid laid over the level's plan. The start, the counting keys and the
 * goal become grid cells, and a distance field from each one feeds both halves of the work. A
 * depth-first search first picks the cheapest visiting order from those fields. Each leg is then
 * traced back through the field of the place it leaves, thinned to a few waypoints and appended to
 * the route.
 */
#include "level/route_planner.h"

#include "level/level_rules.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace vantreval::level {
namespace {


// Keep well clear of walls and corners so the capsule never catches on one.
constexpr float wallClearanceMetres = 0.9f;

// Walks downhill from `to` to the cell with distance 0, where `distances` was measured from, then
// reverses the cells. Each step must strictly lower the distance, so the walk cannot circle. A
// negative distance marks an unreached cell; for such a `to` the loop never runs and the result is
// `to` alone, so callers must rule it out beforehand.
std::vector<glm::ivec2> tracePath(const WalkGrid& grid, const std::vector<float>& distances,
                                  glm::ivec2 to) {
    std::vector<glm::ivec2> reversed{to};
    glm::ivec2 at = to;
    while (distances[grid.index(at.x, at.y)] > 0.0f) {
        glm::ivec2 best = at;
        float bestDistance = distances[grid.index(at.x, at.y)];
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                const glm::ivec2 n = at + glm::ivec2(di, dj);
                if (n.x < 0 || n.y < 0 || n.x >= grid.width() || n.y >= grid.height()) continue;
                if (!grid.standable(n.x, n.y)) continue;
                // A diagonal step needs both cells beside it standable, or the path would cut
                // across a blocked corner.
                if (di != 0 && dj != 0 &&
                    (!grid.standable(at.x + di, at.y) || !grid.standable(at.x, at.y + dj)))
                    continue;
                const float d = distances[grid.index(n.x, n.y)];
                if (d >= 0.0f && d < bestDistance) {
                    best = n;
                    bestDistance = d;
                }
            }
        }
        if (best == at) return {}; // no way down: not connected
        at = best;
        reversed.push_back(at);
    }
    return {reversed.rbegin(), reversed.rend()};
}

bool clearLine(const WalkGrid& grid, glm::vec2 a, glm::vec2 b) {
    const float length = glm::length(b - a);
    // Samples lie at most 0.05 apart: a length of 1.02 gives 21 steps and 22 samples, both ends
    // included. When a equals b there are 0 steps, and the max below keeps the division from being
    // 0 / 0.
    const int steps = static_cast<int>(std::ceil(length / 0.05f));
    for (int s = 0; s <= steps; ++s) {
        const glm::vec2 p =
            a + (b - a) * (static_cast<float>(s) / static_cast<float>(std::max(steps, 1)));
        const glm::ivec2 c = grid.nearestSample(p);
        // A point more than 0.25 from its nearest sample counts as blocked, even when that sample
        // is standable.
        if (!grid.standable(c.x, c.y) || glm::length(grid.point(c.x, c.y) - p) > 0.25f)
            return false;
    }
    return true;
}

// Drops every grid point that a straight walk can skip.
std::vector<glm::vec2> straighten(const WalkGrid& grid, const std::vector<glm::ivec2>& path) {
    std::vector<glm::vec2> points;
    for (const glm::ivec2& c : path)
        points.push_back(grid.point(c.x, c.y));
    std::vector<glm::vec2> kept;
    std::size_t at = 0;
    while (at + 1 < points.size()) {
        // The direct neighbour is accepted untested, so each round advances. If point 0 sees 2 and
        // 3 but not 4, point 3 is kept and the search resumes there. The first point is never
        // kept, and a one-point path gives nothing.
        std::size_t next = at + 1;
        while (next + 1 < points.size() && clearLine(grid, points[at], points[next + 1]))
            ++next;
        kept.push_back(points[next]);
        at = next;
    }
    return kept;
}

} // namespace

std::optional<DemoRoute> planDemoRoute(const LevelPlan& plan) {
    WalkOptions options;
    options.wallClearance = wallClearanceMetres;
    const WalkGrid grid(plan.layout, options);

    // Places: 0 = the start, then the middle of each counting key's zone, the goal last.
    std::vector<glm::ivec2> places{grid.nearestSample({plan.start.x, plan.start.z})};
    // Runs parallel to `places`; the 0 only fills the start's slot so that indices match.
    std::vector<std::size_t> keyOfPlace{0};
    for (std::size_t k = 0; k < plan.keyCount(); ++k) {
        if (!plan.keys[k].counts) continue;
        const Zone& z = plan.keys[k].zone;
        places.push_back(grid.nearestSample({static_cast<float>((z.minX + z.maxX) / 2),
                                             static_cast<float>((z.minZ + z.maxZ) / 2)}));
        keyOfPlace.push_back(k);
    }
    const std::size_t goal = places.size();
    places.push_back(grid.nearestSample({static_cast<float>((plan.goal.minX + plan.goal.maxX) / 2),
                                         static_cast<float>((plan.goal.minZ + plan.goal.maxZ) / 2)}));

    std::vector<std::vector<float>> from;
    for (const glm::ivec2& p : places)
        from.push_back(grid.distancesFrom(p));
    auto distance = [&](std::size_t a, std::size_t b) {
        const float d = from[a][grid.index(places[b].x, places[b].y)];
        return d < 0.0f ? std::numeric_limits<float>::infinity() : d;
    };

    // The start, all keys but the last that wins, the goal (which must not
    // win yet), out for the last key and back: the shortest such tour.
    const std::size_t wanted = static_cast<std::size_t>(std::max(plan.keysToWin, 1));
    float best = std::numeric_limits<float>::infinity();
    std::vector<std::size_t> order, bestOrder;
    std::vector<bool> used(places.size(), false);
    const std::function<void(std::size_t, float)> extend = [&](std::size_t at, float length) {
        // Distances are never negative, so a longer prefix cannot win. This also drops unreachable
        // keys, as infinity >= infinity holds before any tour is found.
        if (length >= best) return;
        if (order.size() + 1 == wanted) {
            for (std::size_t last = 1; last < goal; ++last) {
                if (used[last]) continue;
                // The last key is reached from the goal and left back to it, hence twice. With 4
                // to a key, 3 on to the goal and 2 out to the last key, the total is 4 + 3 + 2 * 2
                // = 11.
                const float total = length + distance(at, goal) + 2.0f * distance(goal, last);
                if (total < best) {
                    best = total;
                    bestOrder = order;
                    bestOrder.push_back(last);
                }
            }
            return;
        }
        for (std::size_t next = 1; next < goal; ++next) {
            if (used[next]) continue;
            used[next] = true;
            order.push_back(next);
            extend(next, length + distance(at, next));
            order.pop_back();
            used[next] = false;
        }
    };
    if (goal - 1 >= wanted) extend(0, 0.0f);
    if (!std::isfinite(best)) return std::nullopt;

    // With the goal at 6, a best order of {2, 5, 1} becomes the visits {2, 5, 6, 1, 6}.
    std::vector<std::size_t> visits(bestOrder.begin(), bestOrder.end() - 1);
    visits.push_back(goal);
    visits.push_back(bestOrder.back());
    visits.push_back(goal);
    DemoRoute route;
    std::size_t at = 0;
    for (std::size_t place : visits) {
        const std::vector<glm::ivec2> path = tracePath(grid, from[at], places[place]);
        if (path.empty()) return std::nullopt;
        for (const glm::vec2& w : straighten(grid, path))
            route.waypoints.push_back(w);
        // Guards the size() - 1 below, which would wrap if the first stop shared the start's cell.
        if (route.waypoints.empty()) return std::nullopt;
        if (place == goal)
            route.stops.push_back({RouteStop::Kind::goal, 0, route.waypoints.size() - 1});
        else
            route.stops.push_back(
                {RouteStop::Kind::key, keyOfPlace[place], route.waypoints.size() - 1});
        at = place;
    }
    return route;
}

} // namespace vantreval::level
