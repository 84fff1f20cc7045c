/*
 * Checks the orbiting camera through its two results: the view matrix that updateView returns and
 * the position it stores on the way. viewDirection recovers the look direction from the matrix, so
 * a test can hold matrix and position against the same geometry. The orbit centre lies 0.25 above
 * the player.
 */
#include "physics/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantreval {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, StartsBehindThePlayerLookingAlongMinusZ) {
    Camera camera;
    camera.yaw = 1.0f;
    camera.pitch = 0.5f;
    // Yaw and pitch start at other values, so the straight view below also proves that initialise
    // resets both.
    camera.initialise(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(camera.distance, 3.0f);

    glm::mat4 view = camera.updateView(camera.distance, camera.pitch, camera.yaw, {5, 2, 5});
    // With zero yaw and pitch the distance of 3 lies wholly on Z: 5 + 3 = 8, at the orbit centre's
    // height of 2 + 0.25.
    expectNear(camera.position, {5, 2.25f, 8}, 1e-6f);
    expectNear(Camera::viewDirection(view), {0, 0, -1}, 1e-6f);
    expectNear(glm::vec3(view * glm::vec4(5, 2.25f, 5, 1)), {0, 0, -3}, 1e-5f);
}

TEST(Camera, OrbitsAroundAPointAboveThePlayerAndLooksAtIt) {
    struct Case {
        float yaw, pitch, distance;
    };
    const glm::vec3 player(1.5f, 3.0f, -2.0f);
    const glm::vec3 centre = player + glm::vec3(0, 0.25f, 0);
    for (Case c : {Case{0.7f, 0.0f, 3.0f}, Case{-2.0f, 0.6f, 1.0f}, Case{3.5f, -0.9f, 2.5f}}) {
        Camera camera;
        glm::mat4 view = camera.updateView(c.distance, c.pitch, c.yaw, player);
        glm::vec3 toCentre = centre - camera.position;
        EXPECT_NEAR(glm::length(toCentre), c.distance, 1e-5f);
        expectNear(Camera::viewDirection(view), glm::normalize(toCentre), 1e-5f);
        // In view space the camera is the origin looking along -Z, so the centre must appear
        // straight ahead at minus the distance.
        expectNear(glm::vec3(view * glm::vec4(centre, 1)), {0, 0, -c.distance}, 1e-5f);
    }
    // Positive yaw swings the camera towards -X, positive pitch lifts it.
    Camera camera;
    camera.updateView(3.0f, 0.0f, 0.5f, player);
    EXPECT_LT(camera.position.x, player.x);
    camera.updateView(3.0f, 0.5f, 0.0f, player);
    EXPECT_GT(camera.position.y, centre.y);
}

// The clamps of the pitch and the distance are tested with the input record.
TEST(Camera, AtThePitchLimitThereIsStillAWayToWalk) {
    Camera camera;
    glm::vec3 down =
        Camera::viewDirection(camera.updateView(3.0f, Camera::maxPitch, 0.0f, {5, 2, 5}));
    // Together the two bounds hold maxPitch between about 87.4 and 89.1 degrees.
    EXPECT_LT(down.y, -0.999f);
    // Enough horizontal direction is left for the player to walk along.
    EXPECT_GT(glm::length(glm::vec2(down.x, down.z)), 0.015f);
}

TEST(Camera, YawIsUnboundedAndPeriodic) {
    Camera camera;
    glm::mat4 once = camera.updateView(3.0f, 0.3f, 0.4f, {5, 2, 5});
    glm::vec3 direction = Camera::viewDirection(once);
    glm::vec3 position = camera.position;
    // Fifty turns are about 314 radians, where neighbouring floats lie 3e-5 apart, hence the wider
    // tolerances below.
    const float turns = 50.0f * 2.0f * 3.14159265358979f;
    glm::mat4 later = camera.updateView(3.0f, 0.3f, 0.4f + turns, {5, 2, 5});
    expectNear(Camera::viewDirection(later), direction, 1e-4f);
    expectNear(camera.position, position, 1e-3f);
}

} // namespace
} // namespace vantreval
