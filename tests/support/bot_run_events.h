#pragma once
// What the event list of the bot's run along the shipped level's route must
// say, from the level and the player's speed (the boost on all the way): the
// keys in the route's order, the bridge right after the fourth, one early
// visit to the goal per route stop before it, the win last, and a footstep
// every stride. The game's run and a World's alone are held to it alike.
#include "app/game/demo/demo_route.h"
#include "run/game_events.h"

namespace vantreval::testing {

void checkBotRunEvents(const GameEvents& events, const DemoRoute& route);

} // namespace vantreval::testing
