#include "framework/teapot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Each patch is a square grid of vertices, row by row; each cell of the grid
// is two triangles that cover its four corners, wound the same way.
TEST(Teapot, EachPatchIsAGridOfCellsOfTwoTriangles) {
    const auto teapot = vantreval::makeTeapot();
    constexpr uint32_t side = 4; // vertices along a patch's edge
    constexpr uint32_t perPatch = side * side;
    constexpr uint32_t cellsPerPatch = (side - 1) * (side - 1);
    ASSERT_EQ(teapot.positions.size(), std::size_t{vantreval::teapotVertexCount});
    ASSERT_EQ(teapot.indices.size(), std::size_t{vantreval::teapotIndexCount});
    const std::size_t patches = teapot.positions.size() / perPatch;
    ASSERT_EQ(patches * perPatch, teapot.positions.size());
    ASSERT_EQ(teapot.indices.size(), patches * cellsPerPatch * 6);

    // Twice the signed area of a triangle in (column, row) grid coordinates.
    const auto winding = [&](const uint32_t* t) {
        const auto at = [&](uint32_t i) { return glm::vec2(i % side, i % perPatch / side); };
        const glm::vec2 a = at(t[0]), b = at(t[1]), c = at(t[2]);
        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    };
    for (uint32_t cell = 0; cell < patches * cellsPerPatch; ++cell) {
        SCOPED_TRACE(cell);
        const uint32_t patch = cell / cellsPerPatch;
        const uint32_t row = cell % cellsPerPatch / (side - 1);
        const uint32_t column = cell % (side - 1);
        const uint32_t first = patch * perPatch + row * side + column;
        const uint32_t* triangles = &teapot.indices[cell * 6];
        EXPECT_EQ(std::set<uint32_t>(triangles, triangles + 6),
                  (std::set<uint32_t>{first, first + 1, first + side, first + side + 1}));
        EXPECT_NE(winding(triangles), 0.0f);
        EXPECT_EQ(winding(triangles), winding(triangles + 3));
    }
}

TEST(Teapot, StandsOnItsBaseWithLidOnTop) {
    const auto teapot = vantreval::makeTeapot();
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& p : teapot.positions) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minY, -0.483f, 1e-4f);
    EXPECT_NEAR(maxY, 0.399f, 1e-4f);
    // The first patch starts on the rim: 0.392 from the axis, at rim height.
    const glm::vec3 rim = teapot.positions.front();
    EXPECT_NEAR(std::hypot(rim.x, rim.z), 0.392f, 1e-4f);
    // The half turn about y puts the spout (the far +x point before it) at -x.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : teapot.positions) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_GT(-minX, maxX);
}

} // namespace
