/*
 * Writes a LevelPlan out as text: the comment, one "name = value" line per setting, the start, the
 * keys and then the map. The map goes last because its rows carry neither a count nor an end mark.
 */
#include "level/level_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantreval::level {
namespace {

// The shortest text that reads back as the same float, whatever the locale.
std::string number(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the string is made from the range.
    return std::string(text, end);
}

std::string point(const glm::vec3& p) {
    return number(p.x) + " " + number(p.y) + " " + number(p.z);
}

const char* direction(glm::vec2 d) {
    // The longer component decides and a tie goes to x, so (0.7, 0.7) gives "east". The vector's y
    // is the world's z.
    if (std::abs(d.x) >= std::abs(d.y)) return d.x < 0.0f ? "west" : "east";
    return d.y < 0.0f ? "north" : "south";
}

} // namespace

std::string formatLevelPlan(const LevelPlan& plan, std::string_view comment) {
    std::string text;
    while (!comment.empty()) {
        // Without a further newline the rest is the last line; both min calls keep npos from
        // running past the end.
        const std::size_t end = std::min(comment.find('\n'), comment.size());
        text += "; " + std::string(comment.substr(0, end)) + "\n";
        comment.remove_prefix(std::min(end + 1, comment.size()));
    }
    const LevelLayout& l = plan.layout;
    const std::pair<const char*, float> settings[] = {
        {"origin_x", l.originX},
        {"origin_z", l.originZ},
        {"wall_height", l.wallHeight},
        {"texture_tile", l.textureTile},
        {"moat_outer_radius", l.moatOuterRadius},
        {"island_radius", l.islandRadius},
        {"island_top", l.islandTop},
        {"pit_depth", l.pitDepth},
        {"lava_level", l.lavaLevel},
    };
    for (const auto& [name, value] : settings)
        text += std::string(name) + " = " + number(value) + "\n";
    text += std::string("bridge_direction = ") + direction(l.bridgeDirection) + "\n";
    text += "bridge_width = " + number(l.bridgeWidth) + "\n";
    text += "bridge_deck_top = " + number(l.bridgeDeckTop) + "\n";
    text += "start = " + point(plan.start) + "\n";
    for (const KeyPlace& key : plan.keys)
        text += "key = " + point(key.position) + (key.counts ? "\n" : " decoy\n");
    text += "keys_to_win = " + std::to_string(plan.keysToWin) + "\n";
    text += "map:\n";
    // Only trailing spaces go, so columns keep their place. In a blank row npos + 1 wraps to 0,
    // which leaves an empty line and keeps the row count.
    for (const std::string& row : l.rows)
        text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    return text;
}

} // namespace vantreval::level
