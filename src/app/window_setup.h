#pragma once
// The window and its GL context: GLFW started, the window opened with the
// game's OpenGL 4.3 core debug context, GLEW, the GL debug output and the
// framework's objects, the GL state the first frame starts from; and all of
// it closed again at the end.
#include "app/comfort_settings.h"
#include "app/startup_settings.h"

#include <string>

struct GLFWwindow;

namespace vantreval {

// Fatal start-up failure: the message, then one character from the console.
// Returns the status the game then ends with (1).
int failStartup(const std::string& message);

// GLFW with its error messages on the console, and '.' in figures whatever
// the player's locale. False (GLFW terminated) when it cannot start.
bool startGlfw();

// The primary monitor's mode; nothing known without one.
ScreenSize primaryScreenSize();
int primaryRefreshRate(); // 0: unknown

struct OpenedWindow {
    GLFWwindow* window = nullptr; // null: it failed, GLFW is terminated
    std::string failure;          // then: what failed, for failStartup
};

// The window with its context current, the cursor captured, the swap
// interval the pacing asks for, GLEW and the framework initialised. `hidden`:
// never shown on the display.
OpenedWindow openWindow(const WindowSettings& window, const PacingSettings& pacing, int samples,
                        bool hidden);

// The GL state the first frame starts from: the renderer file's depth test
// and the start toggles (culling, wireframe), blending on.
void setInitialGlState(const RendererSettings& renderer);

// The framework's objects, then GLFW (and with it the window).
void closeWindow();

} // namespace vantreval
