/*
 * Shows the context's window at a known place, then pumps GLFW events until its position and size
 * read back as asked.
 */
#include "support/shown_window.h"

namespace vantreval::testing {

Placement placement(GLFWwindow* window) {
    Placement p;
    glfwGetWindowPos(window, &p.x, &p.y);
    glfwGetWindowSize(window, &p.width, &p.height);
    return p;
}

bool settle(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i)
        glfwWaitEventsTimeout(0.01);
    return done();
}

ShownWindow::ShownWindow() {
    if (!context_.ok()) return;
    GLFWwindow* shownWindow = window();
    // Set before glfwShowWindow, which is when GLFW looks at it.
    glfwSetWindowAttrib(shownWindow, GLFW_FOCUS_ON_SHOW, GLFW_FALSE);
    glfwSetWindowPos(shownWindow, shownPlace.x, shownPlace.y);
    glfwShowWindow(shownWindow);
    shown_ = settle([&] { return placement(shownWindow) == shownPlace; });
}

} // namespace vantreval::testing
