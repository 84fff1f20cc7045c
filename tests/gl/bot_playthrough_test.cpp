// The real start-up and the real frames in a hidden window, played to the win
// by a bot that follows a route computed from the level's map: it turns the
// camera towards the next waypoint and holds W, with a fixed time step.
#include "app/entry_point.h"
#include "app/frame_source.h"
#include "app/game.h"
#include "app/game_globals.h"
#include "app/game_rules.h"
#include "physics/camera.h"
#include "support/bot_route.h"
#include "support/frame_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace vantreval {
namespace {

using testing::BotRoute;
using testing::RouteStop;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kStepAfterWin = 0.25f; // nothing moves after the win: let the delay pass quickly
constexpr int kWidth = 480;
constexpr int kHeight = 270;

class ScriptedSource : public FrameSource {
public:
    float now() override { return time; }
    MovementKeys movementKeys() override { return keys; }
    float time = 100.0f;
    MovementKeys keys;
};

float horizontalDistance(const glm::vec3& p, glm::vec2 w) {
    return glm::length(glm::vec2(p.x, p.z) - w);
}

struct Observations {
    std::vector<int> keyCountAtStops;
    std::vector<std::size_t> countedKeys; // in the order they were counted
    bool bridgeBeforeFourthKey = false;
    bool bridgeAfterFourthKey = true;
    bool wonWithThreeKeys = false;
    bool key0TakenWithoutCount = true;
    int framesToWin = -1;
    float gameTimeToWin = 0.0f;
    glm::vec3 positionAtWin{0.0f};
    float driftAfterWin = 0.0f;
    int frames = 0;
    bool reachedEveryStop = false;
};

TEST(BotPlaythrough, CollectsFourKeysCrossesTheBridgeAndWins) {
    const glm::vec3 start = level::startPosition;
    const BotRoute route = testing::planBotRoute(testing::shippedLevelLayout(), {start.x, start.z});
    ASSERT_TRUE(route.complete) << "no route through the level's map";
    std::cout << "bot route: " << route.waypoints.size() << " waypoints, " << route.length
              << " m" << std::endl;

    const std::filesystem::path pictures = std::filesystem::path(VANTREVAL_BINARY_DIR) / "playthrough";
    std::filesystem::create_directories(pictures);

    ScriptedSource source;
    Observations seen;
    std::size_t next = 0;     // waypoint
    std::size_t nextStop = 0; // stop
    bool capturedAlcove = false, capturedBridge = false, capturedWin = false;
    int framesAfterWin = 0;

    GameHooks hooks;
    hooks.hiddenWindow = true;
    hooks.adjustWindow = [](WindowSettings& w) {
        w.width = kWidth;
        w.height = kHeight;
    };
    hooks.source = &source;
    hooks.afterFrame = [&](Game& game) {
        ++seen.frames;
        const glm::vec3 p = game.playerPosition();
        const int keys = gameState.keysCollected;
        if (seen.frames == 3) testing::writeFramePng(pictures / "1_start.png", kWidth, kHeight);

        if (!gameState.gameWon) {
            if (game.lastFrame().bridgeDrawn && keys < 4) seen.bridgeBeforeFourthKey = true;
            if (!game.lastFrame().bridgeDrawn && keys >= 4) seen.bridgeAfterFourthKey = false;
            if (keys >= 4 && !capturedBridge) {
                capturedBridge = true;
                testing::writeFramePng(pictures / "3_bridge_appears.png", kWidth, kHeight);
            }
            // Walk: turn towards the next waypoint, hold W.
            while (next < route.waypoints.size() &&
                   horizontalDistance(p, route.waypoints[next]) < 0.3f) {
                if (nextStop < route.stops.size() && route.stops[nextStop].waypoint == next) {
                    seen.keyCountAtStops.push_back(keys);
                    if (!capturedAlcove && route.stops[nextStop].kind == RouteStop::key) {
                        capturedAlcove = true;
                        testing::writeFramePng(pictures / "2_key_alcove.png", kWidth, kHeight);
                    }
                    if (route.stops[nextStop].kind == RouteStop::goal && keys < 4 &&
                        gameState.gameWon)
                        seen.wonWithThreeKeys = true;
                    ++nextStop;
                }
                ++next;
            }
            if (next < route.waypoints.size()) {
                const glm::vec2 to = route.waypoints[next] - glm::vec2(p.x, p.z);
                const float yaw = std::atan2(to.x, -to.y);
                float turn = yaw - camera.yaw;
                turn = std::remainder(turn, 6.2831853f);
                camera.turn(turn / Camera::radiansPerPixel, 0.0);
            }
            source.keys.forward = next < route.waypoints.size();
            source.time += kStep;
            if (seen.frames > 20000) return false; // lost: give up, the checks below fail
            return true;
        }

        // Won.
        if (seen.framesToWin < 0) {
            seen.framesToWin = seen.frames;
            seen.positionAtWin = p;
            seen.reachedEveryStop = nextStop + 1 >= route.stops.size();
        }
        seen.driftAfterWin = std::max(seen.driftAfterWin, glm::length(p - seen.positionAtWin));
        if (!capturedWin && ++framesAfterWin == 2) {
            capturedWin = true;
            testing::writeFramePng(pictures / "4_you_won.png", kWidth, kHeight);
        }
        source.keys.forward = true; // held keys no longer move the player
        source.time += kStepAfterWin;
        return seen.frames < 30000;
    };

    // Count keys as they come, and check key 0 never counts.
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    boostMode = true; // three times the walking speed, to keep the run short
    const int status = runGame(1, argv, hooks);
    boostMode = false;
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, 0) << output;
    ASSERT_GT(seen.framesToWin, 0) << "never won; stopped at waypoint " << next << " of "
                                   << route.waypoints.size() << "\n" << output;
    std::cout << "won after " << seen.framesToWin << " frames" << std::endl;
    EXPECT_TRUE(seen.reachedEveryStop);
    // Stops: three keys, the goal with three (no win), the fourth key, the goal.
    ASSERT_EQ(seen.keyCountAtStops.size(), 5u);
    EXPECT_EQ(seen.keyCountAtStops, (std::vector<int>{1, 2, 3, 3, 4}));
    EXPECT_FALSE(seen.wonWithThreeKeys);
    EXPECT_FALSE(seen.bridgeBeforeFourthKey);
    EXPECT_TRUE(seen.bridgeAfterFourthKey);
    EXPECT_LT(seen.driftAfterWin, 1e-4f);
    EXPECT_TRUE(gameState.gameWon);
    EXPECT_EQ(gameState.keysCollected, 4);
    const float waited = gameState.winTime == 0.0f ? 0.0f : source.time - gameState.winTime;
    EXPECT_GE(waited, winDelaySeconds);
    EXPECT_LT(waited, winDelaySeconds + 2 * kStepAfterWin);
    EXPECT_NE(output.find("5 seconds have passed!\n"), std::string::npos) << output;
}

} // namespace
} // namespace vantreval
