/*
 * Feeds small level texts to the layout parser and checks the result, which holds either a layout
 * or an error message. A good text becomes settings and a grid of rows, which is then asked about
 * floor, walls, markers and world positions. Broken texts and an unreadable path must give no
 * layout and say why.
 */
#include "level/level_layout.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

using namespace vantreval::level;
namespace facts = vantreval::level;

TEST(LevelLayoutParse, ReadsSettingsAndPadsRows) {
    const auto parsed = parseLevelLayout("; comment\n"
                                         "origin_x = -2\n"
                                         "origin_z = 3.5\n"
                                         "wall_height = 4 ; inline comments are fine\n"
                                         "bridge_direction = north\n"
                                         "map:\n"
                                         "#####\n"
                                         "#S0\n"
                                         "#####\n");
    ASSERT_TRUE(parsed.layout) << parsed.error;
    const LevelLayout& l = *parsed.layout;
    EXPECT_FLOAT_EQ(l.originX, -2.0f);
    EXPECT_FLOAT_EQ(l.originZ, 3.5f);
    EXPECT_FLOAT_EQ(l.wallHeight, 4.0f);
    // North is towards -z: the vector holds x and z.
    EXPECT_EQ(l.bridgeDirection, glm::vec2(0.0f, -1.0f));
    ASSERT_EQ(l.rowCount(), 3);
    EXPECT_EQ(l.columns(), 5);
    // Two spaces bring the row up to the five columns of the widest one.
    EXPECT_EQ(l.rows[1], "#S0  ");
    EXPECT_TRUE(l.isFloor(1, 1));
    EXPECT_TRUE(l.isFloor(2, 1));
    EXPECT_FALSE(l.isFloor(3, 1)); // padding is outside
    EXPECT_FALSE(l.isFloor(-1, 0));
    EXPECT_TRUE(l.isWall(0, 0));
    EXPECT_EQ(l.markerCells('S'), std::vector<glm::ivec2>{glm::ivec2(1, 1)});
    // Column 1 spans x in [-1, 0), row 1 spans z in [4.5, 5.5).
    EXPECT_EQ(l.cellOf(-0.5f, 5.0f), glm::ivec2(1, 1));
    // -2.5 + 2 and 3 - 3.5 both give -0.5, which must round down to cell -1; cutting off towards
    // zero would give 0, a cell inside the map.
    EXPECT_EQ(l.cellOf(-2.5f, 3.0f), glm::ivec2(-1, -1));
}

TEST(LevelLayoutParse, RejectsBrokenFilesWithTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"origin_x = 1\nmap:\n#x#\n", "line 3: unknown map character 'x'"},
        {"wall_hieght = 3\nmap:\n#\n", "line 1: unknown setting 'wall_hieght'"},
        {"wall_height = tall\nmap:\n#\n", "line 1: 'tall' is not a number"},
        {"bridge_direction = up\nmap:\n#\n",
         "line 1: bridge_direction must be north, south, east or west"},
        {"just words\nmap:\n#\n", "line 1: expected 'name = value'"},
        {"origin_x = 1\n", "no 'map:' section with rows"},
        {"island_radius = 7\nmap:\n#\n", "the moat must be wider than the island"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseLevelLayout(c.text);
        EXPECT_FALSE(parsed.layout) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(LevelLayoutParse, MissingFileIsAnError) {
    const auto parsed = loadLevelLayout("/nonexistent/level.txt");
    EXPECT_FALSE(parsed.layout);
    EXPECT_NE(parsed.error.find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace assetgen
