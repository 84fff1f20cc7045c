// Picking a mesh's level of detail from what a view's pixels can show.
#include "render/level_of_detail.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <string>

namespace {

using vantreval::Aabb;
using vantreval::detailLevel;
using vantreval::nearestCorner;
using vantreval::pixelsPerUnitAt;

constexpr float fieldOfView = 1.0471976f; // 60 degrees high

glm::mat4 view(const glm::vec3& eye, const glm::vec3& target) {
    return glm::perspective(fieldOfView, 16.0f / 9.0f, 0.1f, 100.0f) *
           glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
}

// One unit at depth d on a view h pixels tall covers h / (2 tan(fov/2) d)
// pixels, wherever the camera stands and looks, and wherever across the view
// the point lies at that depth.
TEST(LevelOfDetail, PixelsPerUnitFollowTheDepthAlongTheView) {
    const float expected = 720.0f / (2.0f * std::tan(fieldOfView / 2.0f) * 10.0f);
    const struct {
        std::string name;
        glm::mat4 viewProj;
        glm::vec3 point;
    } cases[] = {
        {"ahead", view({0, 0, 0}, {0, 0, -1}), {0, 0, -10}},
        {"off to the side", view({0, 0, 0}, {0, 0, -1}), {4, -3, -10}},
        {"turned and moved", view({5, 2, 5}, {15, 2, 5}), {15, 2, 5}},
        {"looking down", view({0, 10, 0}, {0, 0, 0.001f}), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(pixelsPerUnitAt(c.viewProj, c.point, 720), expected, expected * 1e-3f);
    }
    // Half the pixels, half the figure; twice as far, half again.
    const glm::mat4 ahead = view({0, 0, 0}, {0, 0, -1});
    EXPECT_NEAR(pixelsPerUnitAt(ahead, {0, 0, -10}, 360), expected / 2, expected * 1e-3f);
    EXPECT_NEAR(pixelsPerUnitAt(ahead, {0, 0, -20}, 720), expected / 2, expected * 1e-3f);
    // Behind the camera nothing may be coarsened.
    EXPECT_TRUE(std::isinf(pixelsPerUnitAt(ahead, {0, 0, 5}, 720)));
}

TEST(LevelOfDetail, TheBoxCountsFromItsCornerNearestTheCamera) {
    Aabb box;
    box.include({-1, 0, -12});
    box.include({2, 3, -10});
    EXPECT_EQ(nearestCorner(view({0, 0, 0}, {0, 0, -1}), box).z, -10.0f);
    EXPECT_EQ(nearestCorner(view({0, 0, -30}, {0, 0, 0}), box).z, -12.0f); // from the far side
    EXPECT_EQ(nearestCorner(view({10, 1, -11}, {0, 1, -11}), box).x, 2.0f);
}

TEST(LevelOfDetail, TakesTheCoarsestStepWithinThePixels) {
    constexpr std::array<float, 3> cells{0.02f, 0.04f, 0.08f};
    const struct {
        float pixelsPerUnit;
        int level;
    } cases[] = {
        {1000.0f, 0}, // even the finest spans 20 pixels: it stays
        {100.0f, 0},  // 2 px, 4 px, 8 px
        {50.0f, 1},   // 1 px, 2 px, 4 px
        {25.0f, 2},   // the coarsest within 2 px
        {1.0f, 2},    // far away: still the coarsest there is
        {INFINITY, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detailLevel(cells, c.pixelsPerUnit, 2.0f), c.level) << c.pixelsPerUnit;
}

} // namespace
