/*
 * Plays a run frame by frame on the simulation alone and hands each record to a RunRecorder on the
 * way. The level is built first, then a header naming the game version, simulation and maze, then
 * the World, which takes the level over. The bot's run is the same loop with a callback that
 * steers along a route from where the last frame left the player. A level or route that cannot be
 * had gives an empty Replay.
 */
#include "support/headless_recording.h"

#include "app/game/demo/route_steering.h"
#include "app/game/replay_check.h"
#include "app/game/run_recorder.h"
#include "run/simulation_hash.h"
#include "framework/asset_locator.h"
#include "framework/crash_report.h"
#include "level/route_planner.h"
#include "support/bot_route.h"

#include <gtest/gtest.h>

namespace vantreval::testing {

HeadlessLevel headlessLevel(const MazeLevel& maze) {
    std::string error;
    std::optional<HeadlessLevel> level = buildRunLevel(*maze.plan, findAssetFile, error);
    EXPECT_TRUE(level) << error;
    return level ? std::move(*level) : HeadlessLevel{};
}

Replay recordHeadlessRun(const std::function<std::optional<InputRecord>(const World& run)>& next,
                         bool cameraCollision, const MazeLevel& maze) {
    HeadlessLevel level = headlessLevel(maze);
    if (!level.player) return {};
    ReplayHeader header;
    header.gameVersion = std::string(gameVersion());
    header.simulationHash = simulationHash(*maze.plan, findAssetFile);
    header.cameraCollision = cameraCollision;
    header.maze = maze.choice;
    if (maze.choice.generated()) header.mazeHash = levelPlanHash(*maze.plan);
    RunRecorder recorder(header);
    World run(maze.plan, std::move(level), cameraCollision);
    GameEvents events;
    while (const std::optional<InputRecord> record = next(run)) {
        recorder.takeRecord(*record);
        events.clear();
        run.step(*record, events);
        // Taken after the step, so time, position and velocity are those this record led to.
        recorder.afterFrame(events, run.session().clock().gameSeconds, run.playerPosition(),
                            run.playerVelocity());
        // Asked only after afterFrame, so the winning frame is in the replay too.
        if (const auto win = run.session().win()) return recorder.won(win->seconds, false, false);
    }
    return recorder.replay();
}

Replay recordHeadlessBotRun(const std::vector<float>& steps, const MazeLevel& maze) {
    const std::optional<DemoRoute> route =
        maze.choice.generated() ? level::planDemoRoute(*maze.plan) : shippedRoute();
    EXPECT_TRUE(route) << "no route through the level's map";
    if (!route) return {};
    RouteSteering steering(*route);
    // As the scripted source hands over: held controls stay, one-shots go.
    InputRecord input;
    input.commands = {GameCommand::toggleBoost}; // F6 in the first record
    std::size_t frame = 0;
    return recordHeadlessRun([&](const World& run) -> std::optional<InputRecord> {
        if (frame > 20000) return std::nullopt; // lost: the caller's checks fail
        steering.followCamera(run.camera());
        if (frame > 0) steering.steer(run.playerPosition(), input);
        InputRecord record = input;
        // `steps` must not be empty. Of three steps, frame 1 takes steps[1], frame 2 steps[2] and
        // frame 3 steps[0].
        record.deltaTime = frame == 0 ? 0.0f : steps[frame % steps.size()];
        ++frame;
        // Cleared after the copy into `record`, so a one-shot reaches a single frame.
        input.turn = glm::dvec2(0.0);
        input.zoom = 0.0;
        input.commands.clear();
        input.anyPress = false;
        return record;
    }, false, maze);
}

} // namespace vantreval::testing
