#include "render/render_passes.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

using vantreval::blurDirections;
using vantreval::fullScreenQuadVertices;
using vantreval::lastBloomTexture;
using vantreval::lightSpaceMatrix;

glm::vec3 project(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 clip = m * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(LightSpace, BoxAroundTheOriginSeenFromTheShadowLight) {
    const glm::mat4 light = lightSpaceMatrix();
    const glm::vec3 eye(20.0f, 40.0f, 10.0f);
    const glm::vec3 forward = glm::normalize(-eye);
    const float distance = glm::length(eye);

    // The origin sits in the middle of the map, at its distance along the box's depth.
    const glm::vec3 origin = project(light, glm::vec3(0.0f));
    EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.z, (distance - 0.1f) / (75.0f - 0.1f) * 2.0f - 1.0f, 1e-5f);

    // Near plane 0.1 and far plane 75 in front of the light.
    EXPECT_NEAR(project(light, eye + forward * 0.1f).z, -1.0f, 1e-4f);
    EXPECT_NEAR(project(light, eye + forward * 75.0f).z, 1.0f, 1e-4f);

    // 100 units sideways (perpendicular to the view and to y's projection)
    // reach the map's edge.
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 up = glm::cross(right, forward);
    EXPECT_NEAR(project(light, right * 100.0f).x, 1.0f, 1e-4f);
    EXPECT_NEAR(project(light, -right * 100.0f).x, -1.0f, 1e-4f);
    EXPECT_NEAR(project(light, up * 100.0f).y, 1.0f, 1e-4f);

    // Rebuilt from the same constants each time.
    EXPECT_EQ(lightSpaceMatrix(), light);
}

TEST(Bloom, NineteenPassesAlternateStartingAndEndingHorizontal) {
    const std::vector<int> directions = blurDirections(19);
    ASSERT_EQ(directions.size(), 19u);
    for (std::size_t i = 0; i < directions.size(); ++i)
        EXPECT_EQ(directions[i], i % 2 == 0 ? 1 : 0) << "pass " << i;
    EXPECT_EQ(std::count(directions.begin(), directions.end(), 1), 10);
    // The last pass wrote bloom texture 1: that is what the composite reads.
    EXPECT_EQ(lastBloomTexture(19), 1);
}

TEST(Bloom, EveryOddCountEndsHorizontalInTextureOne) {
    for (int passes : {1, 3, 5, 7, 21}) {
        const std::vector<int> directions = blurDirections(passes);
        ASSERT_EQ(static_cast<int>(directions.size()), passes);
        EXPECT_EQ(directions.front(), 1);
        EXPECT_EQ(directions.back(), 1);
        EXPECT_EQ(lastBloomTexture(passes), directions.back()) << passes;
    }
    // An even count would end vertical in texture 0; the settings never allow it.
    EXPECT_EQ(blurDirections(2), (std::vector<int>{1, 0}));
    EXPECT_EQ(lastBloomTexture(2), 0);
}

// Four vertices of (x, y, z, u, v): the four corners of clip space, each with
// the texture coordinate that maps the whole texture onto the screen.
TEST(Quad, FourCornersWithTheirTextureCoordinatesAsAStrip) {
    constexpr int floatsPerVertex = 5;
    static_assert(std::size(fullScreenQuadVertices) == 4 * floatsPerVertex);
    std::set<std::pair<float, float>> corners;
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        const float* vertex = &fullScreenQuadVertices[v * floatsPerVertex];
        EXPECT_EQ(std::abs(vertex[0]), 1.0f);
        EXPECT_EQ(std::abs(vertex[1]), 1.0f);
        EXPECT_EQ(vertex[2], 0.0f);
        EXPECT_EQ(vertex[3], (vertex[0] + 1.0f) / 2.0f);
        EXPECT_EQ(vertex[4], (vertex[1] + 1.0f) / 2.0f);
        corners.emplace(vertex[0], vertex[1]);
    }
    EXPECT_EQ(corners.size(), 4u);
    // Both strip triangles wind counter-clockwise, so culling keeps them.
    const auto corner = [](int v) {
        return glm::vec2(fullScreenQuadVertices[v * 5], fullScreenQuadVertices[v * 5 + 1]);
    };
    for (int t = 0; t < 2; ++t) {
        glm::vec2 a = corner(t), b = corner(t + 1), c = corner(t + 2);
        if (t == 1) std::swap(a, b); // odd strip triangles swap their first two
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_GT(area, 0.0f) << t;
    }
}

} // namespace
