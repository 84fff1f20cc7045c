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

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void framebufferSizeCallback(GLFWwindow* window, int width, int height);

// Registers the game's callbacks on the window.
void registerInputCallbacks(GLFWwindow* window);

} // namespace vantreval
