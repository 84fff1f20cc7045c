// Boxes against the regions a camera and the shadow light see: a draw may be
// skipped only when nothing of its box can reach the picture.
#include "model/mesh.h"
#include "render/bounds.h"
#include "render/render_passes.h"
#include "render/view_frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace {

using vantreval::Aabb;
using vantreval::frustumOf;
using vantreval::touches;
using vantreval::transformed;

// Checks the culling geometry on boxes whose answers can be worked out by hand. A perspective or
// orthographic matrix goes through frustumOf, and touches is then asked about each box of a table
// built with this helper. The remaining tests take the eye and near-plane reach back out of a
// combined matrix, and compare boxes gathered from vertices or moved by a matrix with known
// limits.
Aabb box(glm::vec3 min, glm::vec3 max) {
    Aabb b;
    b.include(min);
    b.include(max);
    return b;
}

// From the origin down -z: 60 degrees high, 16:9, near 0.1, far 100. At
// z = -10 the view is about +-10.3 wide and +-5.8 high.
glm::mat4 camera() {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) *
           glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The expected answer is true for partial overlap as well as full containment, since a box that
// only crosses an edge can still show.
struct BoxCase {
    std::string name;
    Aabb box;
    bool inside;
};

TEST(ViewFrustum, PerspectiveViewAgainstBoxesOnEverySide) {
    // The boxes around the eye and larger than the view have no corner inside the region, so a
    // test of corners alone would miss them. The box across the left edge spans x = -12 to -8,
    // with the edge near -10.3 at z = -10.
    const std::vector<BoxCase> cases = {
        {"in the middle", box({-1, -1, -11}, {1, 1, -9}), true},
        {"around the eye", box({-1, -1, -1}, {1, 1, 1}), true},
        {"larger than the view", box({-500, -500, -500}, {500, 500, 500}), true},
        {"left of it", box({-30, -1, -11}, {-20, 1, -9}), false},
        {"right of it", box({20, -1, -11}, {30, 1, -9}), false},
        {"below it", box({-1, -30, -11}, {1, -20, -9}), false},
        {"above it", box({-1, 20, -11}, {1, 30, -9}), false},
        {"behind the eye", box({-1, -1, 1}, {1, 1, 5}), false},
        {"between the eye and the near plane", box({-0.01f, -0.01f, -0.05f}, {0.01f, 0.01f, 0}),
         false},
        {"beyond the far plane", box({-1, -1, -200}, {1, 1, -150}), false},
        {"across the left edge", box({-12, -1, -11}, {-8, 1, -9}), true},
        {"across the top edge", box({-1, 5, -11}, {1, 7, -9}), true},
        {"across the near plane", box({-0.01f, -0.01f, -0.2f}, {0.01f, 0.01f, 0}), true},
        {"across the far plane", box({-1, -1, -110}, {1, 1, -90}), true},
        {"a flat box inside (a floor)", box({-5, -1, -20}, {5, -1, -5}), true},
        {"empty", Aabb{}, false},
    };
    const auto frustum = frustumOf(camera());
    for (const BoxCase& c : cases)
        EXPECT_EQ(touches(frustum, c.box), c.inside) << c.name;
}

TEST(ViewFrustum, EyeAndNearPlaneReachOfAPerspectiveView) {
    const glm::vec3 eye(3.0f, 1.7f, -8.0f);
    const glm::mat4 view =
        glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) *
        glm::lookAt(eye, eye + glm::vec3(1.0f, -0.3f, 0.5f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Only the combined projection and view goes in, so the eye must come out of the matrix
    // itself. The reach checked below is the eye's distance to a near-plane corner: sqrt(0.1² +
    // 0.0577² + 0.1026²), about 0.1545.
    const glm::vec3 found = vantreval::eyeOf(view);
    EXPECT_NEAR(glm::distance(found, eye), 0.0f, 1e-4f);
    // The near plane's corner: 0.1 ahead, 0.0577 up, 0.1026 aside.
    EXPECT_NEAR(vantreval::nearPlaneReach(view, found), 0.1545f, 1e-3f);
}

TEST(ViewFrustum, ShadowLightsOrthographicBox) {
    // 200 x 200 across, 0.1 to 75 deep, from (20, 40, 10) towards the origin.
    const glm::vec3 eye = vantreval::shadowLightPosition;
    const glm::vec3 forward = glm::normalize(-eye);
    const glm::vec3 side = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    // Cubes follow the world's axes while the light's box is tilted, so a cube reaches further
    // along side than its half size: 5 * (0.447 + 0.894) is about 6.7. Centred 110 out, it starts
    // near 103.3, still past the edge at 100.
    auto cube = [](glm::vec3 centre, float half) {
        return box(centre - glm::vec3(half), centre + glm::vec3(half));
    };
    const std::vector<BoxCase> cases = {
        {"the maze around the origin", cube(glm::vec3(0.0f), 20.0f), true},
        {"beside it, past the box's edge", cube(side * 110.0f, 5.0f), false},
        {"across the box's edge", cube(side * 100.0f, 5.0f), true},
        {"behind the light", cube(eye - forward * 10.0f, 1.0f), false},
        {"beyond the far plane", cube(eye + forward * 90.0f, 1.0f), false},
        {"across the far plane", cube(eye + forward * 75.0f, 1.0f), true},
    };
    const auto frustum = frustumOf(vantreval::lightSpaceMatrix());
    for (const BoxCase& c : cases)
        EXPECT_EQ(touches(frustum, c.box), c.inside) << c.name;
}

TEST(Bounds, BoxOfVerticesAndMovedByAMatrix) {
    std::vector<vantreval::Vertex> vertices(3);
    vertices[0].position = {1, 2, 3};
    vertices[1].position = {-1, 5, 0};
    vertices[2].position = {0, 0, 4};
    // No single vertex holds all the limits: x = -1 and y = 5 come from the second, z = 4 from the
    // third.
    const Aabb b = vantreval::boundsOf(vertices);
    EXPECT_EQ(b.min, glm::vec3(-1, 0, 0));
    EXPECT_EQ(b.max, glm::vec3(1, 5, 4));
    EXPECT_TRUE(vantreval::boundsOf({}).empty());
    EXPECT_TRUE(transformed(Aabb{}, glm::mat4(1.0f)).empty());

    // A quarter turn about y then a move: x' = z + 10, z' = -x.
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)),
                                    glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The turn applies before the move, so z from 0 to 4 becomes x from 10 to 14, and x from -1 to
    // 1 becomes z from 1 to -1.
    const Aabb moved = transformed(b, m);
    EXPECT_NEAR(moved.min.x, 10.0f, 1e-5f);
    EXPECT_NEAR(moved.max.x, 14.0f, 1e-5f);
    EXPECT_NEAR(moved.min.z, -1.0f, 1e-5f);
    EXPECT_NEAR(moved.max.z, 1.0f, 1e-5f);
    EXPECT_NEAR(moved.max.y, 5.0f, 1e-5f);

    // A 45 degree turn grows the box to hold the turned corners.
    const Aabb unit = box({-1, 0, -1}, {1, 0, 1});
    // The corner (1, 0, 1) lands at x = (1 + 1) * 0.7071, about 1.414.
    const Aabb turned =
        transformed(unit, glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.min.z, -std::sqrt(2.0f), 1e-5f);
}

} // namespace
