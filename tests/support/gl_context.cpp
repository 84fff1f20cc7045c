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
    glfwSetErrorCallback(reportGlfwError);
    if (!glfwInit()) return;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    window_ = glfwCreateWindow(width, height, "test", nullptr, nullptr);
    if (!window_) {
        glfwTerminate();
        return;
    }
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(window_);
        window_ = nullptr;
        glfwTerminate();
        return;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
}

GlContext::~GlContext() {
    if (!window_) return;
    glfwDestroyWindow(window_);
    glfwTerminate();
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
