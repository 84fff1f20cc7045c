/*
 * Switches a real window to full screen and back through one WindowMode, letting the window system
 * catch up after each switch before sizes and places are compared.
 */
#include "app/window_mode.h"
#include "support/shown_window.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace vantreval {
namespace {

using testing::Placement;
using testing::placement;
using testing::settle;

// Full screen on the test display (1920 x 1080) and back: the window returns
// to the place and size it had, twice in a row.
TEST(WindowModeRoundTrip, FullScreenAndBackRestoresPlaceAndSize) {
    const testing::ShownWindow shown;
    ASSERT_TRUE(shown.shown());
    GLFWwindow* window = shown.window();
    const Placement before = testing::ShownWindow::shownPlace;

    // One object serves both rounds, so whatever it remembers from the first switch must not spoil
    // the second.
    WindowMode mode;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A failed switch ends the test, since the next toggle would then go the wrong way.
        ASSERT_TRUE(mode.toggleFullscreen(window));
        EXPECT_TRUE(mode.fullscreen(window));
        EXPECT_TRUE(settle([&] {
            const Placement p = placement(window);
            return p.width == 1920 && p.height == 1080;
        })) << placement(window).width
            << " x " << placement(window).height;
        // The framebuffer is measured in pixels and the placement in screen coordinates, so both
        // are checked.
        int fbWidth = 0, fbHeight = 0;
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
        EXPECT_EQ(fbWidth, 1920);
        EXPECT_EQ(fbHeight, 1080);

        ASSERT_TRUE(mode.toggleFullscreen(window));
        EXPECT_FALSE(mode.fullscreen(window));
        EXPECT_TRUE(settle([&] { return placement(window) == before; }))
            << placement(window).x << ", " << placement(window).y << " " << placement(window).width
            << " x " << placement(window).height;
    }
}

} // namespace
} // namespace vantreval
