#pragma once
// The bot: the demo's route walked with the demo's steering on a World with
// no window, forward held and the camera turned towards the next waypoint
// each frame, until the win or a frame limit. The World tests, the suite's
// seed sweep and maze_bots walk runs with it.
#include "app/game/demo/demo_route.h"
#include "level/level_plan.h"
#include "run/game_events.h"
#include "run/world.h"

#include <functional>
#include <memory>

namespace vantreval {

struct BotWalkOptions {
    float step = 1.0f / 60.0f; // every frame's time step but the first (0)
    bool boost = true;         // F6 in the first record, as the game's bot
    int maxFrames = 20000;
    // Sees the run after each frame's step, with that frame's events.
    std::function<void(const World&, const GameEvents&)> afterStep;
};

struct BotWalk {
    int frames = 0;    // frames stepped
    GameEvents events; // every event of the run, in order
};

// Steps `world` along `route`; the caller reads the win from the world.
BotWalk walkRoute(World& world, const DemoRoute& route, BotWalkOptions options = {});

// The game time a walk of `routeLength` metres may take at the walking speed
// (no boost): the route at that speed, with room for the turns at its
// corners and the stops.
double botTimeLimit(float routeLength);

// The bot on a maze's level, built from its plan, at the walking speed.
struct MazeWalk {
    bool won = false;
    double gameSeconds = 0.0; // at the win, or when it gave up
    float routeLength = 0.0f; // metres from the start along the waypoints
    int keysCollected = 0;
};
// Walks `route` on `plan` in frames of `stepSeconds`, giving up after half
// as long again as botTimeLimit allows.
MazeWalk walkMaze(const std::shared_ptr<const level::LevelPlan>& plan, const DemoRoute& route,
                  float stepSeconds = 1.0f / 30.0f);

} // namespace vantreval
