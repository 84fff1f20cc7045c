// The part of the shadow map a moving caster can cover: every texel a point
// of its box lands on lies inside, little more, and nothing off the map.
#include "render/render_passes.h"
#include "render/shadow_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vantreval::Aabb;
using vantreval::TexelRect;
using vantreval::texelsCovered;

Aabb box(glm::vec3 min, glm::vec3 max) {
    Aabb b;
    b.include(min);
    b.include(max);
    return b;
}

constexpr int mapWidth = 1024;
constexpr int mapHeight = 512;
constexpr glm::ivec2 mapSize(mapWidth, mapHeight);

// The texel a world point lands on through the game's shadow light.
glm::ivec2 texelOf(const glm::vec3& p) {
    const glm::vec4 clip = vantreval::lightSpaceMatrix() * glm::vec4(p, 1.0f);
    return {static_cast<int>(std::floor((clip.x * 0.5 + 0.5) * mapWidth)),
            static_cast<int>(std::floor((clip.y * 0.5 + 0.5) * mapHeight))};
}

struct RegionCase {
    std::string name;
    Aabb box;
    bool onTheMap;
};

TEST(ShadowRegion, HoldsEveryTexelItsBoxLandsOnAndLittleMore) {
    const std::vector<RegionCase> cases = {
        {"the adventurer at the start", box({-0.4f, 0.0f, 9.6f}, {0.4f, 1.8f, 10.4f}), true},
        {"a torch box far out", box({60.0f, 1.0f, -50.0f}, {60.1f, 1.5f, -49.9f}), true},
        {"a flat box", box({3.0f, 0.0f, 3.0f}, {5.0f, 0.0f, 5.0f}), true},
        {"across the map's edge", box({100.0f, 0.0f, -10.0f}, {300.0f, 2.0f, 10.0f}), true},
        {"beyond the map", box({400.0f, 0.0f, 400.0f}, {410.0f, 2.0f, 410.0f}), false},
        {"no box", Aabb{}, false},
    };
    for (const RegionCase& c : cases) {
        const TexelRect rect =
            texelsCovered(c.box, vantreval::lightSpaceMatrix(), mapWidth, mapHeight);
        EXPECT_EQ(!rect.empty(), c.onTheMap) << c.name;
        if (rect.empty()) continue;
        EXPECT_GE(rect.x0, 0) << c.name;
        EXPECT_GE(rect.y0, 0) << c.name;
        EXPECT_LE(rect.x1, mapWidth) << c.name;
        EXPECT_LE(rect.y1, mapHeight) << c.name;
        // Points all through the box, corners and faces included.
        glm::ivec2 low(mapWidth, mapHeight), high(-1, -1);
        constexpr int steps = 8;
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j)
                for (int k = 0; k <= steps; ++k) {
                    const glm::vec3 f = glm::vec3(i, j, k) / static_cast<float>(steps);
                    const glm::ivec2 t = texelOf(glm::mix(c.box.min, c.box.max, f));
                    low = glm::min(low, glm::clamp(t, glm::ivec2(0), mapSize - 1));
                    high = glm::max(high, glm::clamp(t, glm::ivec2(0), mapSize - 1));
                    if (t.x < 0 || t.y < 0 || t.x >= mapWidth || t.y >= mapHeight) continue;
                    EXPECT_TRUE(t.x >= rect.x0 && t.x < rect.x1 && t.y >= rect.y0 &&
                                t.y < rect.y1)
                        << c.name << ": texel " << t.x << ", " << t.y;
                }
        // A texel to spare on each side, and one for rounding (the box's
        // corners are among the points, so their extremes are reached).
        EXPECT_LE(rect.width(), high.x - low.x + 4) << c.name;
        EXPECT_LE(rect.height(), high.y - low.y + 4) << c.name;
    }
}

TEST(ShadowRegion, UnionHoldsBothAndIgnoresAnEmptyRectangle) {
    TexelRect rect;
    rect.include({});
    EXPECT_TRUE(rect.empty());
    rect.include({10, 20, 30, 40});
    EXPECT_EQ(rect, (TexelRect{10, 20, 30, 40}));
    rect.include({});
    EXPECT_EQ(rect, (TexelRect{10, 20, 30, 40}));
    rect.include({5, 35, 12, 60});
    EXPECT_EQ(rect, (TexelRect{5, 20, 30, 60}));
}

} // namespace
