// The real start-up and the real frames in a hidden window, played to the win
// by a bot that follows a route computed from the level's map: it turns the
// camera towards the next waypoint and holds W, with a fixed time step.
#include "app/entry_point.h"
#include "app/game/demo/route_steering.h"
#include "app/game/frame_source.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "run/game_rules.h"
#include "app/game/replay_check.h"
#include "app/game/run_recorder.h"
#include "app/game/scene_content.h"
#include "hud/hud_layout.h"
#include "physics/camera.h"
#include "support/bot_route.h"
#include "support/bot_run_events.h"
#include "support/frame_capture.h"
#include "support/small_game.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

constexpr float scaleStep = 1.0f / 60.0f;
constexpr float stepAfterWin = 0.25f; // nothing moves after the win: let the delay pass quickly
constexpr int windowWidth = 480;
constexpr int windowHeight = 270;

struct Region {
    int x0, y0, x1, y1; // top-down window pixels, end exclusive
};

// Share of the pixels in `r` for which `test(r, g, b)` holds.
template <typename Test> float share(const testing::Frame& f, Region r, Test test) {
    int hits = 0, all = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, f.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, f.width); ++x, ++all)
            hits += test(f.at(x, y, 0), f.at(x, y, 1), f.at(x, y, 2)) ? 1 : 0;
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

Region windowRegion(const HudWindowLayout& w, glm::vec2 size) {
    return {static_cast<int>(w.position.x), static_cast<int>(w.position.y),
            static_cast<int>(w.position.x + size.x), static_cast<int>(w.position.y + size.y)};
}

// The first picture: sky above, the lit maze below, the HUD's windows where
// its layout puts them, and the hint (the only difference to the next frame).
void checkStartPicture(const testing::Frame& withHint, const testing::Frame& withoutHint) {
    ASSERT_EQ(withHint.rgb.size(), static_cast<std::size_t>(windowWidth * windowHeight * 3));
    ASSERT_EQ(withoutHint.rgb.size(), withHint.rgb.size());
    const HudLayout hud = computeHudLayout(windowWidth, windowHeight, 100, 0);
    const int title = 19;                            // the windows' title bars
    const Region sky{170, 5, 420, windowHeight / 5}; // between the Health and Keys windows
    EXPECT_GT(share(withoutHint, sky, [](int r, int, int b) { return b > r + 10; }), 0.6f)
        << "no sky in the upper part";
    const Region maze{60, windowHeight * 3 / 5, windowWidth - 60, windowHeight - 30};
    EXPECT_GT(share(withoutHint, maze, [](int r, int g, int b) { return r + g + b > 150; }), 0.6f)
        << "the maze below is not lit";

    // The bar sits under the Health window's title, from its content's left edge.
    const int barLeft = static_cast<int>(hud.health.position.x) + 8;
    const Region bar{barLeft, title + 8, barLeft + static_cast<int>(hud.barWidth),
                     title + 8 + static_cast<int>(hud.barHeight)};
    EXPECT_GT(share(withHint, bar, [](int r, int g, int b) { return r > 200 && g < 40 && b < 40; }),
              0.2f)
        << "no health bar in the Health window"; // the small window clips most of its height
    // The FPS window (at ImGui's smallest height here) is kept inside the
    // window: its title bar sits above the bottom edge by that height.
    const glm::vec2 fpsSize = glm::max(hud.fps.size, glm::vec2(32.0f));
    const glm::vec2 fpsAt = positionInside(hud.fps.position, fpsSize, windowWidth, windowHeight);
    const Region fps{static_cast<int>(fpsAt.x), static_cast<int>(fpsAt.y) + 2,
                     static_cast<int>(fpsAt.x + fpsSize.x), static_cast<int>(fpsAt.y) + title - 2};
    EXPECT_GT(share(withHint, fps, [](int r, int g, int b) { return b > r + 40 && b > g; }), 0.5f)
        << "no FPS window in the bottom left";
    const Region portrait = windowRegion(hud.portrait, hud.portrait.size);
    EXPECT_GT(share(withHint,
                    {portrait.x0 + 8, portrait.y0 + title + 4, portrait.x1 - 8, portrait.y1},
                    [](int r, int g, int b) { return r > 120 && r > b + 30 && g < r; }),
              0.1f)
        << "no portrait in the top left";
    const Region keys = windowRegion(hud.keys, hud.keys.size);
    EXPECT_GT(share(withHint, {keys.x0, keys.y0 + title, keys.x1, keys.y1},
                    [](int r, int g, int b) { return r > 150 && g > 100 && b < 90; }),
              0.05f)
        << "no golden key in the top right";

    // The hint: what changed between the two frames lies in its box.
    const int baseline = windowHeight - static_cast<int>(windowHeight / 2.2);
    const Region hint{windowWidth / 5, baseline - 130, windowWidth, baseline + 40};
    auto changed = [&](Region r) {
        int count = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, windowHeight); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, windowWidth); ++x) {
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(withHint.at(x, y, c) - withoutHint.at(x, y, c)));
                count += d > 60 ? 1 : 0;
            }
        return count;
    };
    const int inside = changed(hint);
    // The HUD's time runs on, and its window in the corner below the hint
    // widens with the digits.
    const int timeWindow = changed({windowWidth / 2, hint.y1, windowWidth, windowHeight});
    const int everywhere = changed({0, 0, windowWidth, windowHeight}) - timeWindow;
    EXPECT_GT(inside, 2000) << "no hint text";
    EXPECT_LT(everywhere - inside, 200) << "the frames differ outside the hint";
}

// The player's silhouette in the scene target: what lies nearer than the
// camera's orbit distance in the middle third of the picture. The bot keeps
// the camera level, so the floor is nowhere nearer than 1.75 / tan(30 deg) =
// 3.03 (eye height over half the field of view): what is left is the back
// half of the player.
struct Silhouette {
    int width = 0, height = 0;
    std::vector<std::uint8_t> inside;
    int area() const { return static_cast<int>(std::count(inside.begin(), inside.end(), 1)); }
};

Silhouette playerSilhouette(const RenderTargets& targets) {
    Silhouette s{targets.sizes.sceneWidth, targets.sizes.sceneHeight, {}};
    std::vector<float> depth(static_cast<std::size_t>(s.width * s.height));
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.hdrFramebuffer);
    glReadPixels(0, 0, s.width, s.height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    const float nearPlane = 0.1f, farPlane = 100.0f; // the camera's projection
    s.inside.assign(depth.size(), 0);
    for (int y = 0; y < s.height; ++y)
        for (int x = s.width / 3; x < s.width * 2 / 3; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * s.width + x);
            const float ndc = 2.0f * depth[i] - 1.0f;
            const float distance =
                2.0f * nearPlane * farPlane / (farPlane + nearPlane - ndc * (farPlane - nearPlane));
            s.inside[i] = distance < camera.distance ? 1 : 0;
        }
    return s;
}

// Pixels in one silhouette but not the other, as a share of those in either.
float silhouetteChange(const Silhouette& a, const Silhouette& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.inside.size(); ++i) {
        either += a.inside[i] | b.inside[i];
        one += a.inside[i] ^ b.inside[i];
    }
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0.0f;
}

struct Observations {
    std::vector<int> keyCountAtStops;
    std::vector<std::size_t> countedKeys; // in the order they were counted
    bool bridgeBeforeFourthKey = false;
    bool bridgeAfterFourthKey = true;
    bool wonWithThreeKeys = false;
    bool toldAKeyIsMissing = false; // at the goal with three keys
    bool key0TakenWithoutCount = true;
    int framesToWin = -1;
    float gameTimeToWin = 0.0f;
    glm::vec3 positionAtWin{0.0f};
    float driftAfterWin = 0.0f;
    int frames = 0;
    bool reachedEveryStop = false;
    Silhouette stepA, stepB; // half a stride apart, both walking
    GameEvents events;       // everything that happened, in order
    double hudSecondsAtWin = -1.0;
    double gameSecondsAtEnd = 0.0;
    double wonAt = 0.0; // the session's game seconds at the win
};

// Standing at the start: settling on the ground, then a quarter second a
// frame while the hint's time passes. Two loops of the generated idle clip (6
// s each) bring the pose back to where it was.
constexpr int settlingFrames = 20;
constexpr float hintStep = 0.25f;
constexpr float idleLoops = 2 * 6.0f;
static_assert(idleLoops > scene::hintSeconds);
constexpr int standingFrames = settlingFrames + static_cast<int>(idleLoops / hintStep);

// The walk cycle is 15 ticks at 24 a second, 0.625 s: half of it is nearly
// 19 frames of 1/60 s.
constexpr int walkFrameA = standingFrames + 36;
constexpr int walkFrameB = walkFrameA + 19;

// The run's events for a reader: everything but the footsteps, which are
// counted between the lines.
void printEventsAbridged(const GameEvents& events) {
    static constexpr const char* names[] = {"footstep",
                                            "jump",
                                            "landing",
                                            "key picked up",
                                            "bridge appears",
                                            "fell into lava",
                                            "respawned",
                                            "goal without enough keys",
                                            "won",
                                            "paused",
                                            "resumed",
                                            "button pressed"};
    int steps = 0;
    for (const GameEvent& event : events) {
        if (event.kind == GameEventKind::footstep) {
            ++steps;
            continue;
        }
        if (steps > 0) std::cout << "  ... " << steps << " footsteps\n";
        steps = 0;
        std::cout << "  " << std::fixed << std::setprecision(2) << event.gameSeconds << " s  "
                  << names[static_cast<std::size_t>(event.kind)];
        if (event.kind == GameEventKind::keyPickedUp) std::cout << " " << event.key;
        if (event.kind == GameEventKind::landing) std::cout << " at " << event.speed << " m/s";
        if (event.keysCounted > 0) std::cout << ", " << event.keysCounted << " counted";
        std::cout << "  (" << event.where.x << ", " << event.where.z << ")\n";
    }
    if (steps > 0) std::cout << "  ... " << steps << " footsteps\n";
    std::cout << std::defaultfloat << std::flush;
}

TEST(BotPlaythrough, CollectsFourKeysCrossesTheBridgeAndWins) {
    ASSERT_TRUE(testing::shippedRoute()) << "no route through the level's map";
    const DemoRoute& route = *testing::shippedRoute();
    const glm::vec3 start = level::shippedLevel().start;
    std::cout << "bot route: " << route.waypoints.size() << " waypoints, "
              << routeLength(route, {start.x, start.z}) << " m" << std::endl;

    const std::filesystem::path pictures =
        std::filesystem::path(VANTREVAL_BINARY_DIR) / "playthrough";
    std::filesystem::create_directories(pictures);

    ScriptedSource source;
    Observations seen;
    RouteSteering steering(route);
    bool capturedAlcove = false, capturedBridge = false, capturedWin = false;
    int framesAfterWin = 0;
    int keysAtFrameStart = 0;
    bool key0WasTaken = false;
    testing::Frame startFrame, startWithoutHint;

    GameHooks hooks = testing::smallHiddenGame({.width = windowWidth,
                                                .height = windowHeight,
                                                .shadowMapSize = 1024,
                                                .bloomPasses = 3,
                                                .dynamicScale = false},
                                               source);
    // The run is recorded as a player's is: its replay is checked below.
    const testing::TempTree records;
    hooks.afterFrame = [&](Game& game) {
        if (++seen.frames == 1) game.setRecordsDirectory(records.path());
        seen.events.insert(seen.events.end(), game.events().begin(), game.events().end());
        if (game.lastFrame().notice == "One key is still missing: the goal needs 4.")
            seen.toldAKeyIsMissing = true;
        seen.gameSecondsAtEnd = game.clock().gameSeconds;
        if (const auto win = game.session().win()) seen.wonAt = win->seconds;
        const glm::vec3 p = game.playerPosition();
        const int keys = gameState.keysCollected;
        // The frame drew the level before its rules ran: with the count it began with.
        const int keysWhenDrawn = keysAtFrameStart;
        keysAtFrameStart = keys;
        // Key 0, should the route pass it, vanishes without counting.
        if (gameState.keyTaken[0] && !key0WasTaken && keys != keysWhenDrawn)
            seen.key0TakenWithoutCount = false;
        key0WasTaken = gameState.keyTaken[0];
        if (seen.frames % 500 == 0)
            std::cerr << "frame " << seen.frames << ": at (" << p.x << ", " << p.y << ", " << p.z
                      << "), waypoint " << steering.nextWaypoint() << ", keys " << keys
                      << std::endl;
        // The first frames stand still: once the adventurer has settled on the
        // ground a frame shows the hint, and once the hint's time has passed
        // (in steps small enough for a quiet stand) a later frame shows the
        // same view without it. F4 twice puts the
        // controls panel of the start away first, so the two differ by the
        // hint alone.
        if (seen.frames == 1)
            source.input.commands = {GameCommand::showControls, GameCommand::showControls};
        if (seen.frames == settlingFrames)
            startFrame =
                testing::writeFramePng(pictures / "1_start.png", windowWidth, windowHeight);
        if (seen.frames == standingFrames)
            startWithoutHint = testing::writeFramePng(pictures / "1_start_without_hint.png",
                                                      windowWidth, windowHeight);
        if (seen.frames <= standingFrames) {
            source.time += seen.frames < settlingFrames ? scaleStep : hintStep;
            return true;
        }

        if (!gameState.gameWon) {
            if (game.lastFrame().bridgeDrawn && keysWhenDrawn < 4)
                seen.bridgeBeforeFourthKey = true;
            if (!game.lastFrame().bridgeDrawn && keysWhenDrawn >= 4)
                seen.bridgeAfterFourthKey = false;
            // Coming back to the moat with four keys: the bridge is there now.
            if (keysWhenDrawn >= 4 && !capturedBridge &&
                glm::length(glm::vec2(p.x + 9.0f, p.z)) < 5.0f) {
                capturedBridge = true;
                testing::writeFramePng(pictures / "3_bridge_appears.png", windowWidth,
                                       windowHeight);
            }
            if (seen.frames == walkFrameA || seen.frames == walkFrameB) {
                const bool first = seen.frames == walkFrameA;
                (first ? seen.stepA : seen.stepB) = playerSilhouette(game.targets());
                testing::writeFramePng(
                    pictures / (first ? "5_walking.png" : "6_walking_half_a_stride_later.png"),
                    windowWidth, windowHeight);
            }
            // Walk: turn towards the next waypoint, hold W.
            steering.steer(p, source.input, [&](const RouteStop& stop) {
                seen.keyCountAtStops.push_back(keys);
                if (!capturedAlcove && stop.kind == RouteStop::Kind::key) {
                    capturedAlcove = true;
                    testing::writeFramePng(pictures / "2_key_alcove.png", windowWidth,
                                           windowHeight);
                }
                if (stop.kind == RouteStop::Kind::goal && keys < 4 && gameState.gameWon)
                    seen.wonWithThreeKeys = true;
            });
            source.time += scaleStep;
            if (seen.frames > 20000) return false; // lost: give up, the checks below fail
            return true;
        }

        // Won.
        if (seen.framesToWin < 0) {
            seen.framesToWin = seen.frames;
            seen.hudSecondsAtWin = game.lastFrame().hudSeconds;
            seen.positionAtWin = p;
            seen.reachedEveryStop = steering.nextStop() + 1 >= route.stops.size();
        }
        seen.driftAfterWin = std::max(seen.driftAfterWin, glm::length(p - seen.positionAtWin));
        if (!capturedWin && ++framesAfterWin == 2) {
            capturedWin = true;
            testing::writeFramePng(pictures / "4_you_won.png", windowWidth, windowHeight);
        }
        source.input.move = {0.0f, 1.0f}; // held keys no longer move the player
        source.input.movementHeld = true;
        source.time += stepAfterWin;
        return seen.frames < 30000;
    };

    // Count keys as they come, and check key 0 never counts.
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    // F6 in the first record: three times the walking speed, to keep the run short.
    source.input.commands.push_back(GameCommand::toggleBoost);
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, 0) << output;
    ASSERT_GT(seen.framesToWin, 0) << "never won; stopped at waypoint " << steering.nextWaypoint()
                                   << " of " << route.waypoints.size() << "\n"
                                   << output;
    std::cout << "won after " << seen.framesToWin << " frames, " << seen.framesToWin * scaleStep
              << " s of game time" << std::endl;
    EXPECT_TRUE(seen.reachedEveryStop);
    // Stops: three keys, the goal with three (no win), the fourth key, the goal.
    ASSERT_EQ(seen.keyCountAtStops.size(), 5u);
    EXPECT_EQ(seen.keyCountAtStops, (std::vector<int>{1, 2, 3, 3, 4}));
    EXPECT_FALSE(seen.wonWithThreeKeys);
    EXPECT_TRUE(seen.toldAKeyIsMissing) << "the goal with three keys said nothing";
    EXPECT_TRUE(seen.key0TakenWithoutCount);
    EXPECT_FALSE(seen.bridgeBeforeFourthKey);
    EXPECT_TRUE(seen.bridgeAfterFourthKey);
    EXPECT_LT(seen.driftAfterWin, 1e-4f);
    EXPECT_TRUE(gameState.gameWon);
    EXPECT_EQ(gameState.keysCollected, 4);
    // The delay runs on the session's seconds; winTime is those seconds as a float.
    EXPECT_EQ(gameState.winTime, static_cast<float>(seen.wonAt));
    const double waited = seen.gameSecondsAtEnd - seen.wonAt;
    EXPECT_GE(waited, winDelaySeconds);
    EXPECT_LT(waited, winDelaySeconds + 2 * stepAfterWin);
    EXPECT_EQ(static_cast<float>(seen.hudSecondsAtWin), gameState.winTime)
        << "the win time is the HUD's time at the win";
    testing::checkBotRunEvents(seen.events, route);
    printEventsAbridged(seen.events);
    EXPECT_NE(output.find("5 seconds have passed!\n"), std::string::npos) << output;
    EXPECT_TRUE(capturedAlcove && capturedBridge && capturedWin);
    checkStartPicture(startFrame, startWithoutHint);

    // The adventurer walks in the walk pose: half a stride on, the legs have
    // changed places. An idle pose would leave the silhouette as it was.
    ASSERT_GT(seen.stepA.area(), 200) << "no player in the middle of the picture";
    const float change = silhouetteChange(seen.stepA, seen.stepB);
    std::cout << "silhouette change over half a stride: " << change << " (areas "
              << seen.stepA.area() << ", " << seen.stepB.area() << ")" << std::endl;
    EXPECT_GT(change, 0.2f);

    // The boost was on: the run wins as any other but is assisted, and keeps
    // no record. The records directory holds the last run alone, marked so.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(records.path()))
        kept.push_back(std::filesystem::relative(entry.path(), records.path()).string());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"replays", "replays/last.replay"}))
        << "no best time, no best run";

    // The recorded run simulated again without a window: the same time and
    // frames, every checkpoint matched, and said to be assisted.
    const std::filesystem::path replay = records.path() / "replays" / lastReplayName;
    const ReplayReading recorded = readReplayFile(replay);
    ASSERT_TRUE(recorded.replay) << recorded.error;
    EXPECT_TRUE(recorded.replay->header.assisted);
    EXPECT_EQ(recorded.replay->records.size(), static_cast<std::size_t>(seen.framesToWin));
    EXPECT_EQ(static_cast<float>(recorded.replay->header.runSeconds), gameState.winTime);
    std::ostringstream verdict;
    EXPECT_EQ(verifyReplayFile(replay, verdict), 0) << verdict.str();
    EXPECT_EQ(verdict.str(), replayTimeLine(recorded.replay->header.runSeconds) + ", " +
                                 std::to_string(seen.framesToWin) + " frames: all " +
                                 std::to_string(recorded.replay->checkpoints.size()) +
                                 " checkpoints matched\n"
                                 "An assisted run: the boost was used, so it sets no records.\n");
    std::cout << verdict.str();
}

} // namespace
} // namespace vantreval
