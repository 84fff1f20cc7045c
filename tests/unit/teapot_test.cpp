#include "framework/teapot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Teapot, CountsAndIndexPattern) {
    const auto teapot = vantreval::makeTeapot();
    ASSERT_EQ(teapot.positions.size(), 512u);
    ASSERT_EQ(teapot.indices.size(), 1728u);
    // First cell of patch 1 starts at vertex 16: (c, c+5, c+4), (c, c+1, c+5).
    const std::vector<uint32_t> firstCell(teapot.indices.begin() + 54, teapot.indices.begin() + 60);
    EXPECT_EQ(firstCell, (std::vector<uint32_t>{16, 21, 20, 16, 17, 21}));
    // Last cell of the last patch: c = 496 + 2*4 + 2.
    const std::vector<uint32_t> lastCell(teapot.indices.end() - 6, teapot.indices.end());
    EXPECT_EQ(lastCell, (std::vector<uint32_t>{506, 511, 510, 506, 507, 511}));
    EXPECT_LT(*std::max_element(teapot.indices.begin(), teapot.indices.end()), 512u);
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
