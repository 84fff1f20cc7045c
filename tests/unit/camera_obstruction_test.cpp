// The camera kept out of the walls: the sweep, the way it follows, and the
// whole route through the generated level with the camera swinging around.
#include "app/game/camera_projection.h"
#include "app/game/demo/route_steering.h"
#include "fixtures/camera_in_wall.h"
#include "fixtures/level_collision.h"
#include "fixtures/physics_test_level.h"
#include "physics/camera.h"
#include "physics/camera_obstruction.h"
#include "physics/collision_builder.h"
#include "physics/player_character.h"
#include "support/bot_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace vantreval {
namespace {

TEST(CameraObstruction, MovesInAtOnceAndBackOutSmoothly) {
    const float r = 0.2f;
    EXPECT_EQ(followObstruction(-1.0f, 2.5f, 0.016f, r), 2.5f); // first frame: where allowed
    EXPECT_EQ(followObstruction(3.0f, 0.7f, 0.016f, r), 0.7f);  // a wall: in at once
    EXPECT_EQ(followObstruction(3.0f, 0.7f, 0.0f, r), 0.7f);    // even in a frame of no time
    EXPECT_EQ(followObstruction(1.0f, 3.0f, 0.0f, r), 1.0f);    // out: not without time

    // Out again over a second of frames: up every frame, never past the
    // allowed distance, most of the way after the return time, there after a second.
    float d = 1.0f, afterReturnTime = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        const float next = followObstruction(d, 3.0f, 1.0f / 60.0f, r);
        EXPECT_GT(next, d);
        EXPECT_LE(next, 3.0f);
        d = next;
        if (frame == 12) afterReturnTime = d;
    }
    EXPECT_NEAR(afterReturnTime, 3.0f - 2.0f * std::exp(-1.0f), 0.01f);
    EXPECT_NEAR(d, 3.0f, 0.02f);
}

TEST(CameraObstruction, SweepStopsASphereAtTheFirstWall) {
    testing::TestLevel level;
    level.box({-1.0f, -1.0f, 2.0f}, {1.0f, 1.0f, 2.5f}); // a wall across +z from 2 to 2.5
    const PhysicsScene& scene = level.scene;
    // Through the wall: the sphere's centre stops its radius before the face.
    EXPECT_NEAR(scene.sweepSphere({0, 0, 0}, {0, 0, 4}, 0.2f), 1.8f / 4.0f, 0.01f);
    EXPECT_NEAR(scene.sweepSphere({0, 0, 0}, {0, 0, 4}, 0.5f), 1.5f / 4.0f, 0.01f);
    // Short of it, beside it, away from it: clear.
    EXPECT_EQ(scene.sweepSphere({0, 0, 0}, {0, 0, 1.7f}, 0.2f), 1.0f);
    EXPECT_EQ(scene.sweepSphere({2, 0, 0}, {2, 0, 4}, 0.2f), 1.0f);
    EXPECT_EQ(scene.sweepSphere({0, 0, 0}, {0, 0, -4}, 0.2f), 1.0f);
    // The player's own capsule is not in the way.
    level.controllerAt({0.0, 0.0, 1.0});
    EXPECT_EQ(scene.sweepSphere({0, 0, 0}, {0, 0, 1.7f}, 0.2f), 1.0f);
}

struct RouteResult {
    int frames = 0;
    int framesInsideAWall = 0;
    bool finished = false;
    float shortestDistance = 3.0f;
};

// The bot walks the whole route through the generated level; the camera it
// sees through swings from side to side and up and down around its heading,
// so it sweeps the corridors' walls. `obstruction` null: no obstruction test.
// A wall within `reach` of the eye would show through the near plane.
RouteResult walkTheRoute(CameraObstruction* obstruction, bool compareWithPlainOrbit,
                         float reach) {
    testing::TestLevel level;
    EXPECT_TRUE(testing::addLevelCollision(level.scene)) << "no generated level; build the assets";
    PlayerCharacter player{&level.controllerAt(characterStartPosition)};
    EXPECT_TRUE(testing::shippedRoute().has_value()) << "no route through the shipped level";
    if (!testing::shippedRoute()) return {};
    const DemoRoute& route = *testing::shippedRoute();
    RouteSteering steering(route);
    const Camera saved = camera; // the bot steers the game's camera
    Camera seen;
    seen.initialise(0.0f, 0.0f);
    camera = seen;

    RouteResult result;
    glm::vec3 heading(0.0f, 0.0f, -1.0f);
    const float dt = 1.0f / 60.0f;
    for (; result.frames < 60 * 600 && !result.finished; ++result.frames) {
        const glm::vec3 centre = player.position();
        InputRecord input;
        result.finished = !steering.steer(centre, input);
        camera.turn(input.turn.x, input.turn.y); // the bot steers by the game's camera
        heading = Camera::viewDirection(camera.updateView(3.0f, 0.0f, camera.yaw, centre));
        player.update({input.move, input.jump}, dt, heading, false);
        level.scene.simulate(dt);
        level.scene.fetchResults(true);

        const float t = static_cast<float>(result.frames) * dt;
        seen.yaw = camera.yaw + 2.4f * std::sin(t * 0.9f);
        seen.pitch = 0.55f * std::sin(t * 0.37f) - 0.05f;
        seen.distance = 3.0f;
        const glm::vec3 now = player.position();
        const glm::mat4 view = placeCamera(seen, now, obstruction, &level.scene, dt);
        if (compareWithPlainOrbit) {
            Camera plain = seen;
            const glm::mat4 expected = plain.updateView(3.0f, seen.pitch, seen.yaw, now);
            EXPECT_EQ(view, expected);
            EXPECT_EQ(seen.position, plain.position);
        }
        result.shortestDistance = std::min(result.shortestDistance,
                                           glm::length(seen.position - Camera::orbitCentre(now)));
        if (testing::cameraInsideAWall(level.scene.collisionWorld(), Camera::orbitCentre(now),
                                       seen.position, reach))
            ++result.framesInsideAWall;
    }
    camera = saved;
    return result;
}

TEST(CameraObstruction, OnTheCameraNeverEndsInsideAWallAlongTheRoute) {
    CameraObstruction obstruction;
    // The near plane's corners at the widest view the player can choose, in
    // the widest window: the probe keeps them out of the walls too.
    float widestReach = testing::cameraNearPlane;
    for (float degrees = narrowestFieldOfView; degrees <= widestFieldOfView; degrees += 5.0f)
        widestReach =
            std::max(widestReach, nearPlaneCornerDistance(degrees, widestAspect,
                                                            nearPlaneFor(degrees)));
    const RouteResult on = walkTheRoute(&obstruction, false, widestReach);
    EXPECT_TRUE(on.finished) << "the bot did not finish its route in " << on.frames << " frames";
    EXPECT_EQ(on.framesInsideAWall, 0) << "of " << on.frames << " frames";
    EXPECT_LT(on.shortestDistance, 1.5f); // the walls did bring it in
}

// Off, the camera is the plain orbit, walls or not; that orbit does end in
// the walls on this route, so the test above has walls to keep out of.
TEST(CameraObstruction, OffTheCameraIsThePlainOrbit) {
    const RouteResult off = walkTheRoute(nullptr, true, testing::cameraNearPlane);
    std::cout << "without the obstruction test the camera was in a wall in "
              << off.framesInsideAWall << " of " << off.frames << " frames" << std::endl;
    EXPECT_TRUE(off.finished);
    EXPECT_GT(off.framesInsideAWall, off.frames / 20) << "of " << off.frames << " frames";
    EXPECT_NEAR(off.shortestDistance, 3.0f, 1e-4f);
}

} // namespace
} // namespace vantreval
