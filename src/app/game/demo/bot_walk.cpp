/*
 * Plays a route on a World without a window, in a closed loop: each step moves the player, and the
 * steering reads the new position and writes the record for the step after. walkMaze wraps this
 * for a plan, turning a time limit into a frame limit.
 */
#include "app/game/demo/bot_walk.h"

#include "app/game/demo/route_steering.h"
#include "physics/player_facts.h"
#include "run/plan_collision.h"

#include <cmath>

namespace vantreval {

BotWalk walkRoute(World& world, const DemoRoute& route, BotWalkOptions options) {
    RouteSteering steering(route);
    // The steering starts out on the global camera; angles must be measured against the one this
    // world turns.
    steering.followCamera(world.camera());
    InputRecord input;
    if (options.boost) input.commands = {GameCommand::toggleBoost};
    BotWalk walk;
    GameEvents events;
    for (; walk.frames < options.maxFrames && !world.state().gameWon; ++walk.frames) {
        InputRecord record = input;
        record.deltaTime = walk.frames == 0 ? 0.0f : options.step;
        // Held controls stay from frame to frame; one-shots go.
        input.turn = glm::dvec2(0.0);
        input.commands.clear();
        events.clear();
        world.step(record, events);
        if (options.afterStep) options.afterStep(world, events);
        walk.events.insert(walk.events.end(), events.begin(), events.end());
        steering.steer(world.playerPosition(), input);
    }
    return walk;
}

double botTimeLimit(float routeLength) {
    return 1.1 * static_cast<double>(routeLength) / player::walkSpeed + 10.0;
}

MazeWalk walkMaze(const std::shared_ptr<const level::LevelPlan>& plan, const DemoRoute& route,
                  float stepSeconds) {
    MazeWalk walk;
    walk.routeLength = routeLength(route, glm::vec2(plan->start.x, plan->start.z));
    const double giveUp = 1.5 * botTimeLimit(walk.routeLength);
    World world(plan, buildLevelFromPlan(*plan), false);
    // A limit of 60 s in steps of 1/30 s gives 1800 frames, plus one because the first frame steps
    // by zero.
    walkRoute(world, route,
              {stepSeconds, false, static_cast<int>(std::ceil(giveUp / stepSeconds)) + 1});
    walk.won = world.state().gameWon;
    walk.keysCollected = world.state().keysCollected;
    walk.gameSeconds =
        walk.won ? world.session().win()->seconds : world.session().clock().gameSeconds;
    return walk;
}

} // namespace vantreval
