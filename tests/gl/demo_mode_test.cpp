// `--demo` in-process, through the real start-up and frames in a hidden
// window: the route file the game reads, walked through the demo source and
// the same record path as the keyboard, with a fixed time step on the clock
// of a scripted player beside it.
#include "app/entry_point.h"
#include "app/game/frame_source.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "run/game_rules.h"
#include "physics/camera.h"
#include "support/small_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vantreval {
namespace {

using ::testing::HasSubstr;

// About the frame time of the demo on a software rasteriser.
constexpr float scaleStep = 1.0f / 25.0f;
constexpr float stepAfterWin = 0.5f; // nothing moves after the win: let the delay pass quickly
const char* const demoStarts = "Demo: the adventurer plays by itself; press any key, mouse button "
                               "or pad button to take over.\n";
const char* const playerTakesOver = "Demo over: the player has taken over.\n";

struct DemoRun {
    int status = -1;
    std::string output;
    int frames = 0;
};

// Runs `vantreval --demo` in a small hidden window; `eachFrame` sees every
// frame after it is drawn, may script the player, and ends the run with false.
DemoRun runDemo(ScriptedSource& player, const std::function<bool(Game&, int frame)>& eachFrame) {
    DemoRun run;
    // A fixed scale: the run prints no scale figures on exit.
    GameHooks hooks =
        testing::smallHiddenGame({.width = 240, .height = 135, .dynamicScale = false}, player);
    hooks.afterFrame = [&](Game& game) {
        ++run.frames;
        return eachFrame(game, run.frames);
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char demo[] = "--demo";
    char* argv[] = {name, demo, nullptr};
    run.status = runGame(2, argv, hooks);
    run.output = ::testing::internal::GetCapturedStdout();
    return run;
}

struct Win {
    int frames = -1; // frames up to the first won one
    int walkingFrames = 0;
    DemoRun run;
};

Win playToTheWin() {
    Win win;
    ScriptedSource player;
    win.run = runDemo(player, [&](Game&, int frame) {
        if (gameState.gameWon) {
            if (win.frames < 0) win.frames = frame;
            player.time += stepAfterWin;
        } else {
            win.walkingFrames += isWalking ? 1 : 0;
            player.time += scaleStep;
        }
        return frame < 20000; // lost: give up, the checks fail
    });
    return win;
}

TEST(DemoMode, WalksToTheWinInTheSameNumberOfFramesEveryRun) {
    // Derived from a run: the same route, steps and physics give the same
    // frames on every run. When the level or the walk changes on purpose,
    // pin the figure the failure reports.
    constexpr int framesToWin = 4455;
    const Win win = playToTheWin();
    EXPECT_EQ(win.run.status, 0) << win.run.output;
    ASSERT_GT(win.frames, 0) << "never won\n" << win.run.output;
    EXPECT_EQ(win.frames, framesToWin);
    EXPECT_EQ(gameState.keysCollected, 4);
    // In the walking pose all the way, short of the turns at the stops.
    EXPECT_GT(win.walkingFrames, win.frames * 9 / 10);
    EXPECT_THAT(win.run.output, HasSubstr(demoStarts));
    EXPECT_THAT(win.run.output, ::testing::EndsWith("5 seconds have passed!\n"));
    EXPECT_THAT(win.run.output, ::testing::Not(HasSubstr(playerTakesOver)));
}

float horizontalDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST(DemoMode, AKeyPressHandsControlToThePlayer) {
    constexpr int pressFrame = 40, stillFrame = 80, walkFrame = 110;
    ScriptedSource player;
    glm::vec3 start{0.0f}, atPress{0.0f}, afterPress{0.0f}, still{0.0f}, walked{0.0f};
    float yawAfterPress = 0.0f, yawStill = 0.0f;
    std::string labelBefore = "none", labelAfter = "none";
    const DemoRun run = runDemo(player, [&](Game& game, int frame) {
        player.time += scaleStep;
        const glm::vec3 p = game.playerPosition();
        if (frame == pressFrame - 1) labelBefore = game.lastFrame().playing;
        if (frame == stillFrame) labelAfter = game.lastFrame().playing;
        if (frame == 1) start = p;
        if (frame == pressFrame) {
            atPress = p;
            player.input.anyPress = true; // any key or button
        }
        // The record with the press steers the frame after this one.
        if (frame == pressFrame + 1) {
            afterPress = p;
            yawAfterPress = camera.yaw;
        }
        if (frame == stillFrame) {
            still = p;
            yawStill = camera.yaw;
            player.input.move = {0.0f, 1.0f}; // the player walks on
            player.input.movementHeld = true;
        }
        if (frame == walkFrame) walked = p;
        return frame < walkFrame;
    });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_GT(horizontalDistance(atPress, start), 1.0f) << "the demo did not walk";
    EXPECT_LT(horizontalDistance(still, afterPress), 1e-3f) << "the demo still moves the player";
    EXPECT_EQ(yawStill, yawAfterPress) << "the demo still turns the camera";
    EXPECT_GT(horizontalDistance(walked, still), 1.0f) << "the player has no control";
    EXPECT_EQ(labelBefore, "Demo") << "the screen says the demo plays";
    EXPECT_EQ(labelAfter, "") << "and no more once the player has it";
    EXPECT_THAT(run.output, HasSubstr(demoStarts));
    EXPECT_THAT(run.output, HasSubstr(playerTakesOver));
    EXPECT_EQ(run.output.find(playerTakesOver), run.output.rfind(playerTakesOver));
}

} // namespace
} // namespace vantreval
