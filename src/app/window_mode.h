#pragma once
// Full screen and back: the window goes full screen on the monitor it is
// mostly on, at that monitor's own mode, and comes back to the size and place
// it had before.
#include <vector>

struct GLFWwindow;

namespace vantreval {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The index of the monitor area that holds the largest part of `window`;
// the one nearest to the window's centre when none holds any of it; -1 when
// there is no monitor at all.
int monitorHolding(const ScreenRect& window, const std::vector<ScreenRect>& monitors);

class WindowMode {
public:
    // Switches between a window and full screen. False when GLFW knows no
    // monitor to go full screen on (the window stays as it is).
    bool toggleFullscreen(GLFWwindow* window);
    bool fullscreen(GLFWwindow* window) const;

private:
    ScreenRect windowed_{};
    bool saved_ = false;
};

} // namespace vantreval
