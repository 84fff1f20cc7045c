/*
 * Plays a World frame by frame: each step takes the input that the steering chose from the
 * player's position after the step before, and its events are added to the run's list.
 */
#include "support/bot_walk.h"

#include "app/game/demo/route_steering.h"

namespace vantreval::testing {

BotWalk walkRoute(World& world, const DemoRoute& route, BotWalkOptions options) {
    RouteSteering steering(route);
    steering.followCamera(world.camera());
    InputRecord input;
    if (options.boost) input.commands = {GameCommand::toggleBoost};
    BotWalk walk;
    GameEvents events;
    for (; walk.frames < options.maxFrames && !world.state().gameWon; ++walk.frames) {
        // Copied before the one-shots are cleared, so frame 0 still carries toggleBoost.
        InputRecord record = input;
        record.deltaTime = walk.frames == 0 ? 0.0f : options.step;
        // Held controls stay from frame to frame; one-shots go.
        input.turn = glm::dvec2(0.0);
        input.commands.clear();
        events.clear();
        world.step(record, events);
        walk.events.insert(walk.events.end(), events.begin(), events.end());
        steering.steer(world.playerPosition(), input);
    }
    return walk;
}

} // namespace vantreval::testing
