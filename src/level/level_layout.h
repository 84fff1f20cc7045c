#pragma once
// The maze as a designer writes it: a text map (one character per square metre,
// seen from above) plus a few numbers for the centre with its moat and bridge.
// See src/level/data/original.level for the format.
#include "level/level_facts.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval::level {

struct LevelLayout {
    // World x and z of the map's top-left corner; column c spans
    // x in [originX + c, originX + c + 1), row r spans z in [originZ + r, originZ + r + 1).
    float originX = 0.0f;
    float originZ = 0.0f;
    float wallHeight = 3.5f;
    float textureTile = 2.0f;     // metres per texture repeat on walls and floor
    float moatOuterRadius = level::moatOuterRadius; // the pit's edge, around the origin
    float islandRadius = level::islandRadius; // the central island inside the moat
    float islandTop = 0.25f;
    float pitDepth = 6.0f;                  // pit walls reach down to y = -pitDepth
    float lavaLevel = -1.2f;                // height of the glowing surface in the pit
    glm::vec2 bridgeDirection{-1.0f, 0.0f}; // from the island outwards, in (x, z)
    float bridgeWidth = 2.6f;
    float bridgeDeckTop = 0.3f;
    std::vector<std::string> rows; // all padded to the same width

    int columns() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    // The character at a cell; ' ' (outside) beyond the map.
    char at(int column, int row) const;
    bool isWall(int column, int row) const { return at(column, row) == '#'; }
    bool isFloor(int column, int row) const;
    // Cell holding a world point (x, z); may lie beyond the map.
    glm::ivec2 cellOf(float x, float z) const;
    // World (x, z) of a cell's lower corner.
    glm::vec2 cellCorner(int column, int row) const;
    // Half size of the square around the origin that holds the moat and is
    // meshed as one piece; every cell in it must be floor.
    float centreSquareHalf() const;
    // Cells marked with `marker` ('S' or '0'..'7'), in map order.
    std::vector<glm::ivec2> markerCells(char marker) const;

    bool operator==(const LevelLayout&) const = default;
};

struct LayoutParseResult {
    std::optional<LevelLayout> layout;
    std::string error; // "line N: what is wrong" when layout is empty
};

// A setting the layout does not know, handed on as (name, value): what is
// wrong with it, or "" when taken. Without one, such a setting is an error.
using ExtraSetting = std::function<std::string(const std::string&, const std::string&)>;

LayoutParseResult parseLevelLayout(std::string_view text, const ExtraSetting& extra = {});

// A number as level files write it ("-1.25"), whatever the locale.
bool parseLevelNumber(const std::string& text, float& out);

} // namespace vantreval::level

namespace vantreval::level {
// Reads and parses a layout file; on failure the error names the file.
LayoutParseResult loadLevelLayout(const std::string& path);
} // namespace vantreval::level
