#pragma once
// Runs recorded without a window: records fed to the window-less simulation
// and kept as the game keeps them (checkpoints, events, the win), so a test
// has a replay in a moment and can play it back through the real game.
#include "run/headless_level.h"
#include "app/game/replay_file.h"
#include "run/maze_level.h"
#include "run/world.h"

#include <functional>
#include <optional>
#include <vector>

namespace vantreval::testing {

// The level of `maze`, the shipped one from the build's asset tree (fails
// the calling test when it cannot).
HeadlessLevel headlessLevel(const MazeLevel& maze = {});

// Records the run that `next` steers on `maze`: it is asked for each frame's
// record (the run as the last frame left it), until it returns none or the
// run is won; the winning frame is the last. `cameraCollision` as the
// player's setting. The header names the maze as the game's does.
Replay
recordHeadlessRun(const std::function<std::optional<InputRecord>(const World& run)>& next,
                  bool cameraCollision = false, const MazeLevel& maze = {});

// The demo's route on `maze` walked by the bot at three times the walking
// speed, the frames' time steps taken from `steps` in turn (the first
// frame's is 0).
Replay recordHeadlessBotRun(const std::vector<float>& steps, const MazeLevel& maze = {});

} // namespace vantreval::testing
