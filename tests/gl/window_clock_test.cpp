// The window's timer as the game's frame source reads it, hours into a
// session: each reading is the timer's own, to the microsecond.
#include "app/glfw_input.h"
#include "support/gl_context.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace vantreval {
namespace {

TEST(WindowClock, ReadsTheTimerInFullHoursIntoASession) {
    testing::GlContext context(64, 64);
    ASSERT_TRUE(context.ok());
    GlfwFrameSource source(context.window());
    // Each setting lies a quarter of a single-precision step past a whole
    // second, where a rounded reading would fall back to the second.
    for (const double set : {8.0 * 3600.0 + 0.0005, 24.0 * 3600.0 + 0.002}) {
        SCOPED_TRACE(set);
        glfwSetTime(set);
        const double read = source.now();
        const double after = glfwGetTime();
        EXPECT_GE(read, set - 1e-6) << "the timer runs forward from where it was set";
        EXPECT_LE(read, after);
    }
}

} // namespace
} // namespace vantreval
