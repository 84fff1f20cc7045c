/*
 * Brings up GLFW, the window, its GL context, GLEW and the framework, and takes them down again.
 * The order is fixed: startGlfw comes first, the screen queries and openWindow need it, and
 * setInitialGlState needs the context that openWindow makes current. A step that fails inside
 * openWindow terminates GLFW and returns a null window with the reason, so the caller has nothing
 * left to close.
 */
#include "app/window_setup.h"

#include "framework/crash_handler.h"
#include "framework/debug_output.h"
#include "framework/startup_check/framework.h"
#include "render/render_toggles.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <clocale>
#include <cstdio>
#include <iostream>

namespace vantreval {
namespace {

const char* const windowTitle = "Vantreval";

void glfwErrorCallback(int code, const char* description) {
    std::cout << "GLFW error " << code << ": " << description << std::endl;
}

GLFWwindow* createWindow(const WindowSettings& window, bool hidden, int samples) {
    // Hints act on windows created after them, so all of them must be set before glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, window.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    if (hidden) glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // A null monitor gives an ordinary window, so a full screen request without a primary monitor
    // ends up as one.
    GLFWmonitor* monitor = window.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    return glfwCreateWindow(window.width, window.height, windowTitle, monitor, nullptr);
}

const GLFWvidmode* primaryMode() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    return monitor ? glfwGetVideoMode(monitor) : nullptr;
}

// Terminating GLFW also destroys a window that was already created, which is why the result
// carries null and not the old pointer.
OpenedWindow failed(std::string what) {
    glfwTerminate();
    return {nullptr, std::move(what)};
}

} // namespace

// Waiting for a character keeps a console that closes with the program open long enough to read
// the message.
int failStartup(const std::string& message) {
    std::cout << "ERROR: " << message << std::endl;
    (void)std::getchar();
    return 1;
}

bool startGlfw() {
    // GLFW accepts the callback before glfwInit, so errors from the initialisation itself are
    // printed too.
    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit()) {
        glfwTerminate();
        return false;
    }
    std::cout << "GLFW was initialized." << std::endl;
    // Figures in settings and on screen use '.' whatever the player's locale;
    // GLFW sets only LC_CTYPE, for text input, and nothing here may set more.
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

// Without a primary monitor both sizes are 0, which checkWindowSettings takes as no upper limit.
ScreenSize primaryScreenSize() {
    const GLFWvidmode* mode = primaryMode();
    return mode ? ScreenSize{mode->width, mode->height} : ScreenSize{};
}

int primaryRefreshRate() {
    const GLFWvidmode* mode = primaryMode();
    return mode ? mode->refreshRate : 0;
}

OpenedWindow openWindow(const WindowSettings& settings, const PacingSettings& pacing, int samples,
                        bool hidden) {
    GLFWwindow* window = createWindow(settings, hidden, samples);
    if (!window) return failed("Failed to create window");
    // The swap interval, GLEW and every GL call below act on the current context, so this must
    // come before them.
    glfwMakeContextCurrent(window);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // An unset vsync leaves the interval as the driver has it; a set one forces 1 or 0.
    if (pacing.vsync) glfwSwapInterval(*pacing.vsync ? 1 : 0);

    // Must be set before glewInit: older GLEW releases otherwise skip entry points that a core
    // profile context does have.
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK)
        return failed(std::string("Failed to init GLEW: ") +
                      reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    std::cout << "GLEW was initialized." << std::endl;
    if (const GLubyte* renderer = glGetString(GL_RENDERER))
        noteRendererForCrashReport(reinterpret_cast<const char*>(renderer));

    installDebugOutput();

    if (!initFramework()) return failed("Failed to init framework");
    std::cout << "Framework was initialized." << std::endl;
    return {window, {}};
}

void setInitialGlState(const RendererSettings& renderer) {
    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (renderer.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Culling and wireframe come from the start toggles, not from `renderer`. Both are only ever
    // switched on here, since a new context starts with culling off and filled polygons.
    if (backfaceCulling) glEnable(GL_CULL_FACE);
    if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The framework's objects go first, while the GL context they belong to still exists;
// glfwTerminate destroys it with the window.
void closeWindow() {
    destroyFramework();
    glfwTerminate();
}

} // namespace vantreval
