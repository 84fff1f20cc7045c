#include "app/window_mode.h"
#include "support/gl_context.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>

namespace vantreval {
namespace {

// X answers window changes a little later: poll until `done` or a second has passed.
bool settle(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i)
        glfwWaitEventsTimeout(0.01);
    return done();
}

struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Placement&) const = default;
};

Placement placement(GLFWwindow* window) {
    Placement p;
    glfwGetWindowPos(window, &p.x, &p.y);
    glfwGetWindowSize(window, &p.width, &p.height);
    return p;
}

// Full screen on the test display (1920 x 1080) and back: the window returns
// to the place and size it had, twice in a row.
TEST(WindowModeRoundTrip, FullScreenAndBackRestoresPlaceAndSize) {
    testing::GlContext context(320, 180);
    ASSERT_TRUE(context.ok());
    GLFWwindow* window = context.window();
    glfwSetWindowPos(window, 150, 90);
    glfwShowWindow(window);
    const Placement before{150, 90, 320, 180};
    ASSERT_TRUE(settle([&] { return placement(window) == before; }));

    WindowMode mode;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(mode.toggleFullscreen(window));
        EXPECT_TRUE(mode.fullscreen(window));
        EXPECT_TRUE(settle([&] {
            const Placement p = placement(window);
            return p.width == 1920 && p.height == 1080;
        })) << placement(window).width
            << " x " << placement(window).height;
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
