#pragma once
// The real game in a hidden window with small render targets, so that a run of
// hundreds of frames stays short on a software rasteriser. Each test keeps its
// own sizes; the rest (half the scene's scale, bloom at a quarter) is shared.
#include "app/entry_point.h"

#include <optional>

namespace vantreval::testing {

struct SmallGame {
    int width = 320;
    int height = 180;
    int shadowMapSize = 512; // square
    int bloomPasses = 1;
    // The renderer settings' choice when unset; false pins the scale at 0.5.
    std::optional<bool> dynamicScale;
};

// Hooks for runGame: the window and quality above, `source` for the clock and
// input. The caller adds afterFrame (and anything else) to what it returns.
GameHooks smallHiddenGame(const SmallGame& game, FrameSource& source);

} // namespace vantreval::testing
