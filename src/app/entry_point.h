#pragma once
// The whole program: start-up, main loop, shutdown.
#include "app/startup_settings.h"
#include "render/render_quality.h"

#include <functional>

namespace vantreval {

class FrameSource;
class Game;

// What a test may change about a run; the game itself passes none of it.
struct GameHooks {
    // Adjusts the window settings read from the file (a small window, say).
    std::function<void(WindowSettings&)> adjustWindow;
    bool hiddenWindow = false;
    // Adjusts the render quality read from the renderer settings.
    std::function<void(RenderQuality&)> adjustQuality;
    // The clock and held keys; GLFW's when null.
    FrameSource* source = nullptr;
    // Runs after each frame, before the buffer swap; false ends the loop.
    std::function<bool(Game&)> afterFrame;
};

// Returns the exit status: 0 after a normal end, 1 when the window or the
// framework cannot start, -1 when the font cannot be loaded.
int runGame(int argc, char** argv, const GameHooks& hooks = {});

} // namespace vantreval
