#pragma once
// The whole program: start-up, main loop, shutdown.
#include "app/startup_settings.h"
#include "render/render_quality.h"

#include <functional>
#include <string>

namespace vantreval {

class FrameProfiler;
class FrameSource;
class Game;

// What a test may change about a run; the game itself passes none of it.
struct GameHooks {
    // Adjusts the window settings read from the file (a small window, say).
    std::function<void(WindowSettings&)> adjustWindow;
    // The window is never shown on the display.
    bool hiddenWindow = false;
    // The best time, splits and best run are kept in the player's data folder
    // (a playback never keeps them).
    bool keepRecords = true;
    // The interface is drawn at a content scale of 1, alike on every display,
    // instead of the monitor's.
    bool fixedContentScale = false;
    // Replaces the renderer settings' quality profile (full, low, auto) when set.
    std::string profile;
    // Adjusts the render quality read from the renderer settings (all but
    // the samples, which the window already has).
    std::function<void(RenderQuality&)> adjustQuality;
    // Times the frames' passes and steps.
    FrameProfiler* profiler = nullptr;
    // The clock and the input records; the window's devices when null.
    FrameSource* source = nullptr;
    // Runs after each frame, before the buffer swap; false ends the loop.
    std::function<bool(Game&)> afterFrame;
};

// Returns the exit status: 0 after a normal end, 1 when the window or the
// framework cannot start, -1 when the font cannot be loaded.
int runGame(int argc, char** argv, const GameHooks& hooks = {});

} // namespace vantreval
