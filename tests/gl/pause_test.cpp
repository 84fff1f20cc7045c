// Pausing the real game: the player, the physics, the animation, the diamond,
// the game's time and the HUD's all stand still; held keys and mouse motion
// do nothing; resuming goes on from there. (The timers that read the game's
// time are tested on the session alone.)
#include "app/entry_point.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "run/game_rules.h"
#include "physics/camera.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

namespace vantreval {
namespace {

constexpr float scaleStep = 1.0f / 30.0f;

struct Clocks {
    glm::vec3 player{0.0f};
    double gameSeconds = 0.0;
    float walkTime = 0.0f;
    float idleTime = 0.0f;
    glm::mat4 diamond{1.0f};
    double hudSeconds = 0.0;
    float yaw = 0.0f;
    float distance = 0.0f;
};

Clocks read(const Game& game) {
    const LevelModels& models = game.resources().models;
    return {game.playerPosition(),
            game.clock().gameSeconds,
            models.walkAnimator->currentTime(),
            models.idleAnimator->currentTime(),
            game.lastFrame().diamond,
            game.lastFrame().hudSeconds,
            camera.yaw,
            camera.distance};
}

TEST(Pause, FreezesEveryClockAndResumingGoesOnWithoutATurn) {
    ScriptedSource source;
    int frames = 0;
    Clocks atPause, duringPause, afterResume;
    bool pausedSeen = false;

    GameHooks hooks =
        testing::smallHiddenGame({.shadowMapSize = 256, .dynamicScale = std::nullopt}, source);
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        source.time += scaleStep;
        if (frames == 1) { // walk forward
            source.input.move = glm::vec2(0.0f, 1.0f);
            source.input.movementHeld = true;
        }
        if (frames == 20) source.input.commands.push_back(GameCommand::togglePause);
        if (frames == 21) {
            pausedSeen = game.paused();
            atPause = read(game);
        }
        if (frames > 21 && frames < 60) { // keys still held, the mouse moves, time passes
            source.input.turn = glm::dvec2(40.0, 10.0);
            source.input.zoom = 1.0;
        }
        if (frames == 59) {
            duringPause = read(game);
            source.input.commands.push_back(GameCommand::togglePause);
        }
        if (frames == 61) afterResume = read(game);
        return frames < 61;
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    gameState = GameState{};
    ASSERT_EQ(status, 0) << output;

    ASSERT_TRUE(pausedSeen);
    // The frame that took the pause already stood still; 38 more frames did too.
    EXPECT_EQ(duringPause.player, atPause.player);
    EXPECT_EQ(duringPause.gameSeconds, atPause.gameSeconds);
    EXPECT_EQ(duringPause.walkTime, atPause.walkTime);
    EXPECT_EQ(duringPause.idleTime, atPause.idleTime);
    EXPECT_EQ(duringPause.diamond, atPause.diamond);
    EXPECT_EQ(duringPause.hudSeconds, atPause.hudSeconds);
    EXPECT_EQ(duringPause.yaw, atPause.yaw);
    EXPECT_EQ(duringPause.distance, atPause.distance);
    // Resumed: the clocks and the walk go on, and the mouse motion made
    // while paused was no turn.
    EXPECT_NE(afterResume.player, duringPause.player);
    EXPECT_GT(afterResume.gameSeconds, duringPause.gameSeconds);
    EXPECT_EQ(afterResume.hudSeconds, afterResume.gameSeconds) << "the HUD shows the game's time";
    EXPECT_NE(afterResume.walkTime, duringPause.walkTime); // the clip loops
    EXPECT_NE(afterResume.diamond, duringPause.diamond);
    EXPECT_EQ(afterResume.yaw, duringPause.yaw);
    EXPECT_EQ(afterResume.distance, duringPause.distance);
}

} // namespace
} // namespace vantreval
