#pragma once
// The bot walking a run along a planned route with the game's own steering,
// as the demo does, until the win or a frame limit: for tests that play whole
// runs on a World without a window.
#include "app/game/demo/demo_route.h"
#include "run/game_events.h"
#include "run/world.h"

namespace vantreval::testing {

struct BotWalkOptions {
    float step = 1.0f / 60.0f; // every frame's time step but the first (0)
    bool boost = true;         // F6 in the first record, as the game's bot
    int maxFrames = 20000;
};

struct BotWalk {
    int frames = 0;    // frames stepped
    GameEvents events; // every event of the run, in order
};

// Steps `world` along `route`; the caller reads the win from the world.
BotWalk walkRoute(World& world, const DemoRoute& route, BotWalkOptions options = {});

} // namespace vantreval::testing
