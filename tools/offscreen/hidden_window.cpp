/*
 * Starts GLFW, creates an invisible window and loads GLEW, undoing the earlier steps whenever a
 * later one fails.
 */
#include "offscreen/hidden_window.h"

namespace offscreen {

HiddenWindow::HiddenWindow(const WindowOptions& options) {
    if (!glfwInit()) {
        whyNot_ = "cannot start GLFW (is DISPLAY set?)";
        return;
    }
    // Hints only affect windows created afterwards, so they must precede glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, options.debugContext ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
    window_ = glfwCreateWindow(options.width, options.height, options.title, nullptr, nullptr);
    if (!window_) {
        whyNot_ = "cannot create an OpenGL 4.3 window";
        glfwTerminate();
        return;
    }
    // GLEW looks up entry points through the current context, so this must come before glewInit.
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        whyNot_ = "cannot initialise GLEW";
        glfwDestroyWindow(window_);
        window_ = nullptr;
        glfwTerminate();
    }
}

HiddenWindow::~HiddenWindow() {
    // A null window means the constructor failed and has already ended GLFW where needed.
    if (!window_) return;
    glfwDestroyWindow(window_);
    glfwTerminate();
}

} // namespace offscreen
