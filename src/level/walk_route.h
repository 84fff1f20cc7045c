#pragma once
// A walk through a level: waypoints on the ground plane and the stops (keys,
// the goal) they reach, as the route planner finds it and the demo follows it.
#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace vantreval {

struct RouteStop {
    enum class Kind { key, goal };
    Kind kind = Kind::goal;
    std::size_t keyIndex = 0; // for a key
    std::size_t waypoint = 0; // index of the waypoint that reaches it

    bool operator==(const RouteStop&) const = default;
};

struct DemoRoute {
    std::vector<glm::vec2> waypoints; // (x, z), the start excluded
    std::vector<RouteStop> stops;     // in visiting order

    bool operator==(const DemoRoute&) const = default;
};

} // namespace vantreval
