#pragma once
// The walk the demo follows through the level: waypoints on the ground plane
// and the stops (keys, the goal) they reach. The asset generator plans it on
// the level's map and writes it as a small text file that the game reads.
#include "level/walk_route.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval {

inline constexpr const char* demoRoutePath = "assets/level/demo_route.txt";

// Length along the waypoints from `start`, in metres.
float routeLength(const DemoRoute& route, glm::vec2 start);

// One waypoint a line, "x z", followed by "key N" or "goal" for each stop it
// reaches; lines starting with '#' are comments. Stops come in waypoint order. Numbers are written
// so that reading them back gives the same floats.
std::string formatDemoRoute(const DemoRoute& route);

struct DemoRouteParse {
    std::optional<DemoRoute> route;
    std::string error; // "line N: what is wrong" when route is empty
};
DemoRouteParse parseDemoRoute(std::string_view text);

// Finds the route file in the asset tree and reads it. A missing or damaged
// file prints one line to `messages` and gives nothing.
std::optional<DemoRoute> loadDemoRoute(std::ostream& messages);
// The same for a file given by its full path ("" = not found).
std::optional<DemoRoute> loadDemoRouteFile(const std::string& path, std::ostream& messages);

} // namespace vantreval
