/*
 * Moves a GLFW window between full screen and windowed. The toggle asks GLFW for the current
 * state, so it also copes with a window that was created full screen. On the way to full screen
 * the window's rectangle is stored in windowed_ and also used to pick the monitor; on the way back
 * it is restored.
 */
#include "app/window_mode.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <limits>

namespace vantreval {
namespace {

// Rectangles that are apart give a negative width or height; multiplying two negatives would look
// like a shared area, hence the test on both.
long long overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Measured to the nearest point of the area, 0 inside it: with an area from x = 0 to 1920 and a
// centre at 2000, dx is 80.
long long squaredDistanceToCentre(const ScreenRect& area, const ScreenRect& window) {
    const long long cx = window.x + window.width / 2, cy = window.y + window.height / 2;
    const long long dx = std::max<long long>({area.x - cx, 0, cx - (area.x + area.width)});
    const long long dy = std::max<long long>({area.y - cy, 0, cy - (area.y + area.height)});
    return dx * dx + dy * dy;
}

} // namespace

int monitorHolding(const ScreenRect& window, const std::vector<ScreenRect>& monitors) {
    int best = -1;
    long long bestOverlap = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const long long shared = overlap(window, monitors[i]);
        const long long distance = squaredDistanceToCentre(monitors[i], window);
        // Distance counts only until some monitor shares pixels with the window. On a tie the
        // earlier monitor stays.
        if (shared > bestOverlap || (bestOverlap == 0 && shared == 0 && distance < bestDistance)) {
            best = static_cast<int>(i);
            bestOverlap = shared;
            bestDistance = distance;
        }
    }
    return best;
}

bool WindowMode::fullscreen(GLFWwindow* window) const {
    return glfwGetWindowMonitor(window) != nullptr;
}

bool WindowMode::toggleFullscreen(GLFWwindow* window) {
    if (GLFWmonitor* current = glfwGetWindowMonitor(window)) {
        const GLFWvidmode* mode = glfwGetVideoMode(current);
        if (!saved_) {
            // Started full screen: come back as a window of the same size, centred.
            int x = 0, y = 0;
            glfwGetMonitorPos(current, &x, &y);
            const int w = mode ? mode->width * 2 / 3 : 1280, h = mode ? mode->height * 2 / 3 : 720;
            // A 1920 x 1080 monitor at 0, 0 gives a 1280 x 720 window at 320, 180.
            windowed_ = {x + (mode ? (mode->width - w) / 2 : 0),
                         y + (mode ? (mode->height - h) / 2 : 0), w, h};
        }
        glfwSetWindowMonitor(window, nullptr, windowed_.x, windowed_.y, windowed_.width,
                             windowed_.height, GLFW_DONT_CARE);
        return true;
    }

    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<ScreenRect> areas;
    for (int i = 0; i < count; ++i) {
        ScreenRect area;
        glfwGetMonitorPos(monitors[i], &area.x, &area.y);
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) {
            area.width = mode->width;
            area.height = mode->height;
        }
        // Added even without a video mode, so that an index into areas also fits monitors.
        areas.push_back(area);
    }
    // Read before the switch, while GLFW still reports the windowed place and size.
    glfwGetWindowPos(window, &windowed_.x, &windowed_.y);
    glfwGetWindowSize(window, &windowed_.width, &windowed_.height);
    const int index = monitorHolding(windowed_, areas);
    if (index < 0) return false;
    saved_ = true;
    GLFWmonitor* target = monitors[index];
    const GLFWvidmode* mode = glfwGetVideoMode(target);
    if (!mode) return false;
    glfwSetWindowMonitor(window, target, 0, 0, mode->width, mode->height, mode->refreshRate);
    return true;
}

} // namespace vantreval
