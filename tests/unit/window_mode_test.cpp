/*
 * Checks which monitor a window belongs to for full screen: the one it overlaps most, the nearest
 * when it overlaps none, and -1 when there are no monitors.
 */
#include "app/window_mode.h"

#include <gtest/gtest.h>

namespace vantreval {
namespace {

// Two monitors side by side, the second one higher up and smaller.
TEST(WindowMode, FullScreenGoesToTheMonitorHoldingMostOfTheWindow) {
    const std::vector<ScreenRect> monitors = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
    // "Mostly on the second" spans x from 1500 to 2780: 420 columns on the first monitor, 860 on
    // the second.
    const struct {
        const char* name;
        ScreenRect window;
        int monitor;
    } cases[] = {
        {"inside the first", {100, 100, 1280, 720}, 0},
        {"inside the second", {2000, 0, 800, 600}, 1},
        {"mostly on the first", {1000, 100, 1280, 720}, 0},
        {"mostly on the second", {1500, 100, 1280, 720}, 1},
        {"off every screen, nearer the second", {3500, 100, 200, 200}, 1},
        {"off every screen, above the first", {300, -900, 200, 200}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(monitorHolding(c.window, monitors), c.monitor);
    }
    EXPECT_EQ(monitorHolding({0, 0, 10, 10}, {}), -1);
}

} // namespace
} // namespace vantreval
