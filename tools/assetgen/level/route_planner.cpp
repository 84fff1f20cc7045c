/*
 * Plans a demonstration walk on a grid of standable points. A distance field is computed once from
 * each place, and an exhaustive search over those fields picks the shortest tour of three keys,
 * the goal, a fourth key and the goal again. Each leg is then traced back through the same field
 * and thinned to the corners a straight walk needs. A failure at any stage yields no route, and
 * the generator then reports an error and writes nothing.
 */
#include "assetgen/level/route_planner.h"

#include "assetgen/level/level_facts.h"
#include "assetgen/level/level_rules.h"

#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

namespace assetgen {
namespace {

using vantreval::DemoRoute;
using vantreval::RouteStop;

// Keep well clear of walls and corners so the capsule never catches on one.
constexpr float wallClearanceMetres = 0.9f;

// Walks from `to` down the distance field to its source, where the distance is 0, and returns the
// points source first with both ends included. `to` must be reachable; planDemoRoute discards
// unreachable tours before it calls this.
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
                // A diagonal step needs both cells beside it to be standable, otherwise the path
                // would cut across a blocked corner.
                if (di != 0 && dj != 0 &&
                    (!grid.standable(at.x + di, at.y) || !grid.standable(at.x, at.y + dj)))
                    continue;
                const float d = distances[grid.index(n.x, n.y)];
                // Negative marks a point the field never reached. The strict comparison makes the
                // distance fall at each step, so the walk cannot circle.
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
    // Tests points at most 5 cm apart: a line of 1.02 m gets 21 steps. With a equal to b there are
    // no steps, and the max below avoids 0 / 0 while the single point is still tested.
    const int steps = static_cast<int>(std::ceil(length / 0.05f));
    for (int s = 0; s <= steps; ++s) {
        const glm::vec2 p =
            a + (b - a) * (static_cast<float>(s) / static_cast<float>(std::max(steps, 1)));
        const glm::ivec2 c = grid.nearestSample(p);
        // The second test rejects a point whose nearest sample is over 25 cm away and so says
        // little about it.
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
    // Greedy: stretches each line until the first blocked one. If point 0 sees 3 but not 4, point
    // 3 is kept and the search goes on from there. The starting point is never returned, so a path
    // of one point gives an empty list.
    while (at + 1 < points.size()) {
        std::size_t next = at + 1;
        while (next + 1 < points.size() && clearLine(grid, points[at], points[next + 1]))
            ++next;
        kept.push_back(points[next]);
        at = next;
    }
    return kept;
}

} // namespace

std::optional<DemoRoute> planDemoRoute(const LevelLayout& layout, glm::vec2 start) {
    WalkOptions options;
    options.wallClearance = wallClearanceMetres;
    const WalkGrid grid(layout, options);

    // Places: 0 = start, 1..7 = the middle of the counting keys' zones, 8 = goal.
    std::vector<glm::ivec2> places{grid.nearestSample(start)};
    // Starts at key 1, so a place's index is also its key's index; the stops below rely on that.
    for (std::size_t k = 1; k < facts::keyCount; ++k) {
        const facts::Zone z = facts::keyZone(k);
        places.push_back(grid.nearestSample({static_cast<float>((z.minX + z.maxX) / 2),
                                             static_cast<float>((z.minZ + z.maxZ) / 2)}));
    }
    places.push_back(grid.nearestSample({0.0f, 0.0f}));
    const std::size_t goal = places.size() - 1;

    std::vector<std::vector<float>> from;
    for (const glm::ivec2& p : places)
        from.push_back(grid.distancesFrom(p));
    auto distance = [&](std::size_t a, std::size_t b) {
        const float d = from[a][grid.index(places[b].x, places[b].y)];
        // Infinity carries through the sums, so a tour with an unreachable leg never beats `best`.
        return d < 0.0f ? std::numeric_limits<float>::infinity() : d;
    };

    // Start, keys a b c, goal, key d, goal: the shortest such tour.
    float best = std::numeric_limits<float>::infinity();
    std::array<std::size_t, 4> order{};
    // Seven keys give 7 * 6 * 5 * 4 = 840 valid orders, few enough to try them all.
    for (std::size_t a = 1; a < goal; ++a)
        for (std::size_t b = 1; b < goal; ++b)
            for (std::size_t c = 1; c < goal; ++c)
                for (std::size_t d = 1; d < goal; ++d) {
                    if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
                    // The fourth key counts twice because the walk leaves the goal for it and
                    // comes back.
                    const float length = distance(0, a) + distance(a, b) + distance(b, c) +
                                         distance(c, goal) + 2.0f * distance(goal, d);
                    // On a tie the first tour found stays, so the same level gives the same route.
                    if (length < best) {
                        best = length;
                        order = {a, b, c, d};
                    }
                }
    if (!std::isfinite(best)) return std::nullopt;

    const std::vector<std::size_t> visits{order[0], order[1], order[2], goal, order[3], goal};
    DemoRoute route;
    std::size_t at = 0;
    for (std::size_t place : visits) {
        const std::vector<glm::ivec2> path = tracePath(grid, from[at], places[place]);
        if (path.empty()) return std::nullopt;
        for (const glm::vec2& w : straighten(grid, path))
            route.waypoints.push_back(w);
        // Guards the size() - 1 below. A leg that starts where it ends adds no waypoint, and its
        // stop then shares the last one; with no waypoint at all there is nothing to refer to.
        if (route.waypoints.empty()) return std::nullopt;
        if (place == goal)
            route.stops.push_back({RouteStop::Kind::goal, 0, route.waypoints.size() - 1});
        else
            route.stops.push_back({RouteStop::Kind::key, place, route.waypoints.size() - 1});
        at = place;
    }
    return route;
}

bool generateDemoRoute(const GeneratorContext& context, const LevelLayout& layout) {
    const glm::vec3 start = facts::startPosition;
    const std::optional<DemoRoute> route = planDemoRoute(layout, {start.x, start.z});
    if (!route) {
        std::cerr << "assetgen: no demo route through the level's map" << std::endl;
        return false;
    }
    // The game looks the file up by its path in the asset tree.
    const std::string path = vantreval::demoRoutePath;
    // Cuts the leading "assets/", 7 characters, because the writer takes paths relative to the
    // asset tree. The game's constant must therefore begin with that prefix.
    return writeAssetFile(context, path.substr(std::string("assets/").size()),
                          vantreval::formatDemoRoute(*route));
}

} // namespace assetgen
