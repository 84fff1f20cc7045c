/*
 * Creates the hidden test window and its context, and gives each fixture test its own, made in
 * SetUp and deleted in TearDown.
 */
#include "support/gl_context.h"

#include <iostream>

namespace vantreval::testing {
namespace {
// Says why a context could not be made, next to the failing test.
void reportGlfwError(int code, const char* description) {
    std::cerr << "GLFW error " << code << ": " << description << std::endl;
}
} // namespace

GlContext::GlContext(int width, int height, int samples) {
    // Set before the window is made, so that failures during creation are reported too.
    glfwSetErrorCallback(reportGlfwError);
    window_.emplace(offscreen::WindowOptions{.width = width,
                                             .height = height,
                                             .title = "test",
                                             .samples = samples,
                                             .debugContext = true});
    // Clears errors left over from creation, so a test's own glGetError check starts clean.
    while (ok() && glGetError() != GL_NO_ERROR) {
    }
}

void GlTest::SetUp() {
    context = new GlContext();
    ASSERT_TRUE(context->ok()) << "no OpenGL 4.3 context (is DISPLAY set to an Xvfb display?)";
}

void GlTest::TearDown() {
    delete context;
    context = nullptr;
}

} // namespace vantreval::testing
