#pragma once
// The window callbacks: keys toggle render switches and figures; Escape closes.
#include <GLFW/glfw3.h>

namespace vantreval {

// What a key event changes beyond the globals; the callback carries it out.
struct KeyEffect {
    bool closeWindow = false;
    bool polygonModeChanged = false; // apply wireframe
    bool cullingChanged = false;     // apply backfaceCulling
};

// Applies one key event to the globals. `anyMovementKeyHeld` answers, on the
// release of a movement key, whether W, A, S or D is still down.
KeyEffect applyKeyEvent(int key, int action, bool anyMovementKeyHeld);

// Cursor motion turns the camera; the first event only records the position,
// so capturing the cursor does not make the view jump.
struct CursorTracker {
    bool firstMouse = true;
    double lastCursorX = 0.0;
    double lastCursorY = 0.0;
    // Motion since the previous event (zero for the first one).
    void move(double x, double y, double& dx, double& dy);
};

extern CursorTracker cursorTracker;

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void cursorPositionCallback(GLFWwindow* window, double x, double y);
void scrollCallback(GLFWwindow* window, double xOffset, double yOffset);
void framebufferSizeCallback(GLFWwindow* window, int width, int height);

// Registers the game's callbacks: key, cursor position, scroll, framebuffer size.
void registerInputCallbacks(GLFWwindow* window);

} // namespace vantreval
