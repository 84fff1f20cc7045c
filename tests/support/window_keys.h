#pragma once
// Keys into the real game's window with a wait for their effect: a loaded
// machine draws a few frames a second or fewer, so instead of a fixed time
// the picture is watched until it has changed and holds still.
#include "support/frame_capture.h"

#include <cstddef>
#include <string>

namespace vantreval::testing {

// Pixels that differ clearly between two frames (all of them when the sizes differ).
std::size_t changedPixels(const Frame& a, const Frame& b);

// Fewer changed pixels than this are the frame-rate figure or a caret.
inline constexpr std::size_t smallChange = 300;

// Until the picture has changed from `before` and then holds still (paused,
// the game draws the same frame but for the frame-rate figure); a key whose
// effect is smaller than that (a digit typed) waits only for it to hold still.
void waitUntilDrawn(const std::string& window, const Frame& before);

// `key` (xdotool's name) typed, then the wait above.
void press(const std::string& window, const std::string& key);

// The level is on the screen (a cleared window has one colour) and the
// start-up's first, slow frames are past: two grabs a second apart both drawn.
void waitForTheLevel(const std::string& window);

} // namespace vantreval::testing
