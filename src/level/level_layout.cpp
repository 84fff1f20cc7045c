/*
 * Turns level text into a LevelLayout in one pass over its lines: settings first, then, after a
 * "map:" line, rows of cells until the text ends. Nothing leaves the map part again, so settings
 * have to stand above it. Names the layout does not know go to the caller's callback, which is how
 * the plan parser adds its own lines. Rows are padded to one width at the end, and the cell
 * queries rely on that, since they take the first row's size as the width of all.
 */
#include "level/level_layout.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace vantreval::level {
namespace {

// Text of blanks alone gives "". The result is a copy, so it may outlive the view it came from.
std::string trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

bool isMapCharacter(char c) {
    return c == '#' || c == '.' || c == ' ' || c == 'S' || (c >= '0' && c <= '7');
}

} // namespace

bool parseLevelNumber(const std::string& text, float& out) {
    // Locale-free: a decimal comma in the player's locale must not change a level.
    const char* begin = text.data();
    // from_chars takes a minus sign but no plus, so "+1.5" is read from its second character.
    if (!text.empty() && text[0] == '+') ++begin;
    const auto result = std::from_chars(begin, text.data() + text.size(), out);
    // The whole text must be used up: "3.5m" fails because reading stops at the 'm', though out
    // already holds 3.5 by then. from_chars also reads "inf" and "nan", which isfinite turns away.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

char LevelLayout::at(int column, int row) const {
    // Tested before the casts below, where a negative index would become a huge one.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns()) return ' ';
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Markers are floor too: 'S' and '0' to '7' are open cells like '.'. Cells beyond the map read as
// ' ' and so are not.
bool LevelLayout::isFloor(int column, int row) const {
    const char c = at(column, row);
    return c != '#' && c != ' ';
}

// floor, not a plain cast, which rounds towards zero: with originX = -10, x = -10.5 lies in column
// -1, but a cast would put it in column 0, inside the map.
glm::ivec2 LevelLayout::cellOf(float x, float z) const {
    return {static_cast<int>(std::floor(x - originX)), static_cast<int>(std::floor(z - originZ))};
}

glm::vec2 LevelLayout::cellCorner(int column, int row) const {
    return {originX + static_cast<float>(column), originZ + static_cast<float>(row)};
}

// A radius of 7.2 gives 8 + 1 = 9, so at least a metre of ground lies between the moat and the
// square's sides.
float LevelLayout::centreSquareHalf() const {
    return std::ceil(moatOuterRadius) + 1.0f;
}

std::vector<glm::ivec2> LevelLayout::markerCells(char marker) const {
    std::vector<glm::ivec2> cells;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columns(); ++c)
            if (at(c, r) == marker) cells.emplace_back(c, r);
    return cells;
}

LayoutParseResult parseLevelLayout(std::string_view text, const ExtraSetting& extra) {
    LevelLayout layout;
    // Each name leads to the field it sets, so a setting left out keeps its default and one given
    // twice keeps the later value.
    std::map<std::string, float*> numbers = {
        {"origin_x", &layout.originX},
        {"origin_z", &layout.originZ},
        {"wall_height", &layout.wallHeight},
        {"texture_tile", &layout.textureTile},
        {"moat_outer_radius", &layout.moatOuterRadius},
        {"island_radius", &layout.islandRadius},
        {"island_top", &layout.islandTop},
        {"pit_depth", &layout.pitDepth},
        {"lava_level", &layout.lavaLevel},
        {"bridge_width", &layout.bridgeWidth},
        {"bridge_deck_top", &layout.bridgeDeckTop},
    };
    // Rows run towards +z, so the top of the map is north and north is -z.
    const std::map<std::string, glm::vec2> directions = {{"north", {0.0f, -1.0f}},
                                                         {"south", {0.0f, 1.0f}},
                                                         {"east", {1.0f, 0.0f}},
                                                         {"west", {-1.0f, 0.0f}}};

    auto fail = [](int line, const std::string& what) {
        return LayoutParseResult{std::nullopt, "line " + std::to_string(line) + ": " + what};
    };

    bool inMap = false;
    int lineNumber = 0;
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // A last line without a newline ends at the text's end: find gives npos there, which min
        // cuts down to the size.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (inMap) {
            std::string row(line);
            // Blanks at the end mean outside and come back with the padding. Dropping them here
            // turns a row of blanks into an empty one, which the trimming after the loop can
            // recognise. Leading blanks stay, as they set the columns.
            while (!row.empty() && row.back() == ' ')
                row.pop_back();
            for (char c : row)
                if (!isMapCharacter(c))
                    return fail(lineNumber, std::string("unknown map character '") + c + "'");
            width = std::max(width, row.size());
            layout.rows.push_back(row);
            if (end == text.size()) break;
            continue;
        }
        // Settings lines may end in a "; comment".
        const std::string content = trimmed(line.substr(0, line.find(';')));
        if (end == text.size() && content.empty()) break;
        if (content.empty()) continue;
        if (content == "map:") {
            inMap = true;
            continue;
        }
        const auto equals = content.find('=');
        if (equals == std::string::npos) return fail(lineNumber, "expected 'name = value'");
        const std::string name = trimmed(std::string_view(content).substr(0, equals));
        const std::string value = trimmed(std::string_view(content).substr(equals + 1));
        if (name == "bridge_direction") {
            const auto found = directions.find(value);
            if (found == directions.end())
                return fail(lineNumber, "bridge_direction must be north, south, east or west");
            layout.bridgeDirection = found->second;
            continue;
        }
        const auto target = numbers.find(name);
        if (target == numbers.end()) {
            // The layout's own names were tried first, so a callback cannot take them over. Its
            // answer gets the line number here.
            if (!extra) return fail(lineNumber, "unknown setting '" + name + "'");
            if (const std::string wrong = extra(name, value); !wrong.empty())
                return fail(lineNumber, wrong);
            continue;
        }
        if (!parseLevelNumber(value, *target->second))
            return fail(lineNumber, "'" + value + "' is not a number");
    }
    // Only empty rows at the bottom go. Those above or between others stay, because removing one
    // would shift every row below it in z.
    while (!layout.rows.empty() && layout.rows.back().empty())
        layout.rows.pop_back();
    if (layout.rows.empty()) return fail(lineNumber, "no 'map:' section with rows");
    for (auto& row : layout.rows)
        row.resize(width, ' ');
    // Waits until the loop is done, since the two radii may come in either order or keep their
    // defaults. The error therefore names the last line read.
    if (layout.islandRadius <= 0.0f || layout.moatOuterRadius <= layout.islandRadius)
        return fail(lineNumber, "the moat must be wider than the island");
    return LayoutParseResult{layout, {}};
}

} // namespace vantreval::level

#include <fstream>
#include <iterator>

namespace vantreval::level {

// Passes no callback, so a file with "key" or "start" lines fails here as having an unknown
// setting; parseLevelPlan reads those.
LayoutParseResult loadLevelLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LayoutParseResult result = parseLevelLayout(text);
    if (!result.layout) result.error = path + ": " + result.error;
    return result;
}

} // namespace vantreval::level
