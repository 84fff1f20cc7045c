/*
 * Turns the demo's route into text and back, and loads it from the asset tree. Loading passes the
 * file's bytes to parseDemoRoute, which splits each line into words and hands them to
 * readWaypoint; the first bad line ends the parse with its number. The loaders turn a failure into
 * one message and an empty result, so the game can start without the demo.
 */
#include "app/game/demo/demo_route.h"

#include "level/level_plan.h"
#include "framework/asset_locator.h"
#include "framework/regular_file.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

namespace vantreval {
namespace {

void appendNumber(std::string& out, float value) {
    char buffer[32];
    // Without a format or precision, to_chars writes the shortest digits that read back as the
    // same float, whatever the locale; 32 characters are ample for that.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        // A carriage return counts as a blank, so files with Windows line ends read the same.
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        const std::size_t begin = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        // Blanks at the end of a line leave `begin` at its end, and no empty word is added;
        // parseDemoRoute relies on that when it looks at a word's first character.
        if (at > begin) out.push_back(line.substr(begin, at - begin));
    }
    return out;
}

bool readFloat(std::string_view word, float& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "1.5m" stops at the m and is refused. from_chars also
    // accepts "inf" and "nan", which isfinite turns away.
    return result.ec == std::errc() && result.ptr == word.data() + word.size() &&
           std::isfinite(value);
}

bool readKeyIndex(std::string_view word, std::size_t& index) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), index);
    // The index is unsigned, so "-1" does not parse at all. The upper bound is the shipped level's
    // key count.
    return result.ec == std::errc() && result.ptr == word.data() + word.size() &&
           index < level::shippedLevel().keyCount();
}

// Reads one waypoint line, with the stops it reaches, into `route`; returns
// what is wrong, or "".
std::string readWaypoint(const std::vector<std::string_view>& w, DemoRoute& route) {
    glm::vec2 point;
    if (w.size() < 2 || !readFloat(w[0], point.x) || !readFloat(w[1], point.y))
        return "expected a waypoint: two numbers, x and z";
    const std::size_t waypoint = route.waypoints.size();
    // Added before its stops are read, so a fault further along the line leaves it in `route`; the
    // caller drops the whole route then.
    route.waypoints.push_back(point);
    for (std::size_t i = 2; i < w.size(); ++i) {
        RouteStop stop;
        stop.waypoint = waypoint;
        if (w[i] == "goal") {
            stop.kind = RouteStop::Kind::goal;
        } else if (w[i] == "key") {
            if (i + 1 >= w.size() || !readKeyIndex(w[i + 1], stop.keyIndex))
                return "expected a key number from 0 to " + std::to_string(level::shippedLevel().keyCount() - 1);
            stop.kind = RouteStop::Kind::key;
            // Steps over the key's number, which would otherwise be read as the next stop.
            ++i;
        } else {
            return "expected 'key N' or 'goal' after the waypoint, found '" + std::string(w[i]) +
                   "'";
        }
        route.stops.push_back(stop);
    }
    return "";
}

} // namespace

// The leg from `start` to the first waypoint counts too: from (0, 0) over (3, 4) to (3, 10) is 5 +
// 6 = 11 metres. A route without waypoints gives 0.
float routeLength(const DemoRoute& route, glm::vec2 start) {
    float length = 0.0f;
    glm::vec2 at = start;
    for (const glm::vec2& w : route.waypoints) {
        length += glm::length(w - at);
        at = w;
    }
    return length;
}

std::string formatDemoRoute(const DemoRoute& route) {
    std::string out = "# The demo's walk through the level, planned on the level's map by the\n"
                      "# asset generator. One waypoint a line: x and z in metres, then \"key N\"\n"
                      "# or \"goal\" for each key's zone or the goal that the waypoint reaches.\n";
    std::size_t nextStop = 0;
    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        appendNumber(out, route.waypoints[i].x);
        out += ' ';
        appendNumber(out, route.waypoints[i].y);
        // Stops must be in waypoint order. One that points back to an earlier waypoint would hold
        // up `nextStop`, and neither it nor those after it would be written. A waypoint at (1.5,
        // -2) that reaches key 3 becomes "1.5 -2 key 3".
        for (; nextStop < route.stops.size() && route.stops[nextStop].waypoint == i; ++nextStop) {
            const RouteStop& stop = route.stops[nextStop];
            if (stop.kind == RouteStop::Kind::goal)
                out += " goal";
            else
                out += " key " + std::to_string(stop.keyIndex);
        }
        out += '\n';
    }
    return out;
}

DemoRouteParse parseDemoRoute(std::string_view text) {
    DemoRouteParse result;
    DemoRoute route;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // find gives the largest size_t when no newline is left, so the minimum ends the last line
        // at the text's end, and `at` then passes the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before comments and blank lines are skipped, so the number in an error is the
        // one an editor shows.
        ++lineNumber;
        const std::vector<std::string_view> w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        const std::string problem = readWaypoint(w, route);
        if (!problem.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + problem;
            return result;
        }
    }
    if (route.waypoints.empty()) {
        result.error = "no waypoints";
        return result;
    }
    // Set only once every line has been read, so a result holds either a route or an error.
    result.route = std::move(route);
    return result;
}

std::optional<DemoRoute> loadDemoRouteFile(const std::string& path, std::ostream& messages) {
    if (path.empty()) {
        messages << "Demo route not found: " << demoRoutePath << ". Starting without the demo."
                 << std::endl;
        return std::nullopt;
    }
    // A route of a thousand waypoints takes some 20 kB.
    constexpr std::uintmax_t largestRouteBytes = 1u << 20;
    const FileReading file = readRegularFile(path, largestRouteBytes, "a demo route");
    if (!file.read()) {
        messages << "Demo route " << path << " "
                 << (file.refused() ? file.problem : std::string("cannot be read"))
                 << ". Starting without the demo." << std::endl;
        return std::nullopt;
    }
    DemoRouteParse parsed = parseDemoRoute(file.bytes);
    if (!parsed.route)
        messages << "Demo route " << path << " is damaged (" << parsed.error
                 << "). Starting without the demo." << std::endl;
    return std::move(parsed.route);
}

std::optional<DemoRoute> loadDemoRoute(std::ostream& messages) {
    return loadDemoRouteFile(findAssetFile(demoRoutePath), messages);
}

} // namespace vantreval
