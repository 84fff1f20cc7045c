/*
 * Applies key, cursor and scroll events to the globals and the camera as they arrive. keyCallback
 * passes a key to applyKeyEvent, which changes only the globals and returns a KeyEffect; the
 * callback then makes the window and OpenGL calls that the effect asks for. Cursor positions go
 * through cursorTracker, which turns them into differences for the camera. The OpenGL context has
 * to be current on the thread that processes events.
 */
#include "app/input_handling.h"

#include "app/game_globals.h"
#include "physics/camera.h"

#include <GL/glew.h>

#include <initializer_list>

namespace vantreval {
namespace {

bool isMovementKey(int key) {
    return key == GLFW_KEY_W || key == GLFW_KEY_A || key == GLFW_KEY_S || key == GLFW_KEY_D;
}

// Runs for press and release alike, so a J tap from 100 gives 98, then 96. On J only a negative
// value wraps: 0 goes to -2, and the next step to 99. On K a value of 100 or more becomes 0, while
// 98 goes to 100.
void applyHealthKey(int key) {
    if (key == GLFW_KEY_J) {
        if (health < 0)
            health = 99;
        else
            health -= 2;
    } else {
        const int before = health;
        health = before + 2;
        if (before + 1 > 100) health = 0;
    }
}

} // namespace

KeyEffect applyKeyEvent(int key, int action, bool anyMovementKeyHeld) {
    KeyEffect effect;
    if (action == GLFW_REPEAT) return effect;
    if (key == GLFW_KEY_J || key == GLFW_KEY_K) { // acts on press and on release
        applyHealthKey(key);
        return effect;
    }
    if (isMovementKey(key)) {
        // Releasing W while D is down keeps the walk going; releasing the last movement key makes
        // the player idle.
        isWalking = action == GLFW_PRESS || anyMovementKeyHeld;
        isIdle = !isWalking;
        return effect;
    }
    // Health and movement keys were handled above because their releases matter; from here on only
    // a press counts.
    if (action != GLFW_PRESS) return effect;
    switch (key) {
    case GLFW_KEY_ESCAPE:
        effect.closeWindow = true;
        break;
    case GLFW_KEY_F1:
        wireframe = !wireframe;
        effect.polygonModeChanged = true;
        break;
    case GLFW_KEY_F2:
        backfaceCulling = !backfaceCulling;
        effect.cullingChanged = true;
        break;
    case GLFW_KEY_F6:
        boostMode = !boostMode;
        break;
    case GLFW_KEY_N:
        drawNormals = !drawNormals;
        break;
    case GLFW_KEY_T:
        drawTexcoords = !drawTexcoords;
        break;
    case GLFW_KEY_G:
        gammaCorrection = !gammaCorrection;
        break;
    case GLFW_KEY_R:
        hdrEnabled = !hdrEnabled;
        break;
    case GLFW_KEY_B:
        bloomEnabled = !bloomEnabled;
        break;
    case GLFW_KEY_H:
        showHud = !showHud;
        break;
    case GLFW_KEY_P:
        pbrPreview = !pbrPreview;
        break;
    case GLFW_KEY_UP:
        exposure += 0.1f;
        break;
    case GLFW_KEY_DOWN:
        // An exposure at or below zero is set to exactly 0, and further presses leave it there.
        if (exposure > 0.0f)
            exposure -= 0.1f;
        else
            exposure = 0.0f;
        break;
    default:
        break;
    }
    return effect;
}

void keyCallback(GLFWwindow* window, int key, int, int action, int) {
    bool held = false;
    // A press settles the walking state by itself, so the keys are polled only when a movement key
    // is released.
    if (action == GLFW_RELEASE && isMovementKey(key)) {
        for (int movement : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D})
            held = held || glfwGetKey(window, movement) == GLFW_PRESS;
    }
    const KeyEffect effect = applyKeyEvent(key, action, held);
    if (effect.closeWindow) glfwSetWindowShouldClose(window, GLFW_TRUE);
    // applyKeyEvent has already flipped the switch, so wireframe holds the new value here.
    if (effect.polygonModeChanged) glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    if (effect.cullingChanged) {
        if (backfaceCulling)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
}

CursorTracker cursorTracker;

void CursorTracker::move(double x, double y, double& dx, double& dy) {
    if (firstMouse) {
        firstMouse = false;
        lastCursorX = x;
        lastCursorY = y;
    }
    dx = x - lastCursorX;
    dy = y - lastCursorY;
    lastCursorX = x;
    lastCursorY = y;
}

void cursorPositionCallback(GLFWwindow*, double x, double y) {
    double dx = 0.0, dy = 0.0;
    cursorTracker.move(x, y, dx, dy);
    camera.turn(dx, dy);
}

void scrollCallback(GLFWwindow*, double, double yOffset) {
    camera.zoom(yOffset);
}

void framebufferSizeCallback(GLFWwindow*, int width, int height) {
    glViewport(0, 0, width, height);
}

// GLFW keeps one callback of each kind per window, so these replace any that were set before.
void registerInputCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, keyCallback);
    glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
}

} // namespace vantreval
