// The real game in a hidden window, walked to the first key with the gamepad
// alone: the bot's intent goes in as stick readings through the pad device,
// not as keys, while the right stick turns the camera all along.
#include "app/entry_point.h"
#include "app/game/demo/route_steering.h"
#include "app/game/frame_source.h"
#include "app/game/frame_timing.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "run/game_rules.h"
#include "app/game/scene_content.h"
#include "app/pad/pad_device.h"
#include "physics/camera.h"
#include "support/bot_route.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantreval {
namespace {

constexpr float scaleStep = 1.0f / 60.0f;

// The scripted clock's records (which hold no key) with the pad's part added,
// as the window's source adds it to the keyboard's.
class PadOnlySource : public FrameSource {
public:
    PadOnlySource(ScriptedSource& clock, InputDevice& pad) : clock_(clock), pad_(pad) {}
    double now() override { return clock_.now(); }
    InputRecord takeInput(const GameClock& clock) override {
        InputRecord record = clock_.takeInput(clock);
        pad_.addTo(record, clock);
        return record;
    }

private:
    ScriptedSource& clock_;
    InputDevice& pad_;
};

TEST(BotPad, WalksToTheFirstKeyWithTheSticks) {
    ASSERT_TRUE(testing::shippedRoute());
    const DemoRoute& route = *testing::shippedRoute();
    ASSERT_FALSE(route.stops.empty());
    ASSERT_EQ(route.stops.front().kind, RouteStop::Kind::key);

    ScriptedSource clock;
    PadState pad; // at rest: sticks centred, triggers at -1
    const StickTurn stick;
    PadDevice device([&pad] { return std::optional<PadState>(pad); }, stick);
    PadOnlySource source(clock, device);
    RouteSteering steering(route);

    constexpr float lookAxis = 0.5f; // a steady turn to the right
    const float turnRate = stick.radiansPerSecond * (lookAxis - DeadZone{}.inner) /
                           (DeadZone{}.outer - DeadZone{}.inner); // radians per second
    int frames = 0, turningFrames = 0, walkPoseMisses = 0;
    bool idleAtRest = false, pushed = false;
    float yawBefore = 0.0f;

    GameHooks hooks = testing::smallHiddenGame({}, source);
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        clock.time += scaleStep;
        // The record this frame played was filled by the readings set in the
        // previous call.
        if (pushed && !isWalking) ++walkPoseMisses;
        if (pushed) ++turningFrames;
        if (frames == 2) {
            idleAtRest = isIdle && !isWalking;
            yawBefore = camera.yaw;
        }
        if (frames < 2) return true;
        if (gameState.keysCollected >= 1) return false;

        // Where the bot wants to walk, as an angle from where the camera looks;
        // the left stick points there, so the camera need not face the way.
        InputRecord intent;
        steering.steer(game.playerPosition(), intent);
        const double angle = intent.turn.x * Camera::radiansPerPixel;
        pad.setAxis(PadAxis::leftX, static_cast<float>(std::sin(angle)));
        pad.setAxis(PadAxis::leftY, static_cast<float>(-std::cos(angle))); // up is negative
        pad.setAxis(PadAxis::rightX, lookAxis);
        pushed = true;
        return frames < 4000;
    };

    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    clock.input.commands.push_back(GameCommand::toggleBoost); // F6: a shorter run
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(gameState.keysCollected, 1)
        << "stopped at waypoint " << steering.nextWaypoint() << " after " << frames << " frames";
    EXPECT_TRUE(gameState.keyTaken[route.stops.front().keyIndex]) << "not the route's first key";
    EXPECT_TRUE(idleAtRest) << "a pad at rest set the walk pose";
    EXPECT_EQ(walkPoseMisses, 0) << "frames walked with the stick in the idle pose";
    // The turn follows the stick's sensitivity in radians per second, the
    // last frame's turn being still to come.
    const float expected = turnRate * scaleStep * static_cast<float>(turningFrames - 1);
    EXPECT_NEAR(camera.yaw - yawBefore, expected, expected * 0.02f);
    std::cout << "pad bot: first key after " << frames << " frames; camera turned "
              << camera.yaw - yawBefore << " rad" << std::endl;
}

} // namespace
} // namespace vantreval
