// The real game walks into the maze, stops in a corridor and turns the camera
// across it: without the obstruction test the camera ends in the side wall,
// with it the camera stays in the corridor. Writes both pictures to
// build/camera_collision/ (off.png, on.png).
#include "app/entry_point.h"
#include "app/game/demo/route_steering.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "level/level_facts.h"
#include "app/game/scene_content.h"
#include "fixtures/camera_in_wall.h"
#include "physics/camera.h"
#include "physics/physics_world.h"
#include "support/bot_route.h"
#include "support/frame_capture.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantreval {
namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 360;
constexpr float scaleStep = 1.0f / 60.0f;

bool cameraInWall(Game& game, const glm::vec3& player) {
    return testing::cameraInsideAWall(game.runScene().collisionWorld(),
                                      Camera::orbitCentre(player), camera.position,
                                      testing::cameraNearPlane);
}

TEST(CameraCollisionView, TurnedAcrossACorridorTheCameraStaysInsideItOnlyWhenOn) {
    const std::filesystem::path pictures =
        std::filesystem::path(VANTREVAL_BINARY_DIR) / "camera_collision";
    std::filesystem::create_directories(pictures);
    ASSERT_TRUE(testing::shippedRoute().has_value()) << "no route through the shipped level";
    const DemoRoute& route = *testing::shippedRoute();
    RouteSteering steering(route);
    ScriptedSource source;

    enum class Stage { walking, turned, off, on } stage = Stage::walking;
    int frames = 0;
    bool offInWall = false, onInWall = true;
    float onDistance = 0.0f;
    testing::Frame off, on;

    GameHooks hooks = testing::smallHiddenGame({.width = windowWidth,
                                                .height = windowHeight,
                                                .shadowMapSize = 1024,
                                                .bloomPasses = 3,
                                                .dynamicScale = std::nullopt},
                                               source);
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        source.time += scaleStep;
        const glm::vec3 p = game.playerPosition();
        switch (stage) {
        case Stage::walking: {
            // Far enough into the maze, and a camera turned a quarter
            // round (across the way the player walks) would be in a wall.
            const float along = camera.yaw;
            camera.yaw = along + 1.5707963f;
            camera.updateView(camera.distance, camera.pitch, camera.yaw, p);
            const bool acrossInWall = cameraInWall(game, p);
            camera.yaw = along;
            if (frames > 120 && acrossInWall) {
                source.input = InputRecord{};
                source.input.turn.x = 1.5707963 / Camera::radiansPerPixel;
                stage = Stage::turned;
            } else {
                steering.steer(p, source.input);
            }
            return frames < 3000;
        }
        case Stage::turned: // the next frame shows the turned camera, off
            stage = Stage::off;
            return true;
        case Stage::off:
            offInWall = cameraInWall(game, p);
            off = testing::writeFramePng(pictures / "off.png", windowWidth, windowHeight);
            game.setCameraCollision(true);
            stage = Stage::on;
            return true;
        case Stage::on:
            onInWall = cameraInWall(game, p);
            onDistance = glm::length(camera.position - Camera::orbitCentre(p));
            on = testing::writeFramePng(pictures / "on.png", windowWidth, windowHeight);
            return false;
        }
        return false;
    };

    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    // F6 in the first record: three times the walking speed.
    source.input.commands.push_back(GameCommand::toggleBoost);
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << output;
    ASSERT_EQ(stage, Stage::on) << "never stood in a corridor; " << frames << " frames";
    EXPECT_TRUE(offInWall);
    EXPECT_FALSE(onInWall);
    EXPECT_LT(onDistance, camera.distance);
    ASSERT_EQ(off.rgb.size(), on.rgb.size());
    EXPECT_NE(off.rgb, on.rgb);
}

} // namespace
} // namespace vantreval
