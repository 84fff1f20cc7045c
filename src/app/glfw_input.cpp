#include "app/glfw_input.h"

#include "hud/hud.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace vantreval {
namespace {

// The source the callbacks feed; there is one window.
GlfwFrameSource* callbackTarget = nullptr;

std::optional<GameCommand> pressCommand(int key) {
    switch (key) {
    case GLFW_KEY_ESCAPE:
        return GameCommand::quit;
    case GLFW_KEY_F1:
        return GameCommand::toggleWireframe;
    case GLFW_KEY_F2:
        return GameCommand::toggleCulling;
    case GLFW_KEY_F6:
        return GameCommand::toggleBoost;
    case GLFW_KEY_N:
        return GameCommand::toggleNormals;
    case GLFW_KEY_T:
        return GameCommand::toggleTexcoords;
    case GLFW_KEY_G:
        return GameCommand::toggleGamma;
    case GLFW_KEY_R:
        return GameCommand::toggleHdr;
    case GLFW_KEY_B:
        return GameCommand::toggleBloom;
    case GLFW_KEY_H:
        return GameCommand::toggleHud;
    case GLFW_KEY_P:
        return GameCommand::togglePbrPreview;
    case GLFW_KEY_UP:
        return GameCommand::exposureUp;
    case GLFW_KEY_DOWN:
        return GameCommand::exposureDown;
    case GLFW_KEY_F3:
    case GLFW_KEY_PAUSE:
        return GameCommand::togglePause;
    case GLFW_KEY_F4:
        return GameCommand::showControls;
    case GLFW_KEY_F10:
        return GameCommand::openOptions;
    case GLFW_KEY_F11:
        return GameCommand::toggleFullscreen;
    case GLFW_KEY_F12:
        return GameCommand::screenshot;
    default:
        return std::nullopt;
    }
}

float axis(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

} // namespace

std::optional<GameCommand> commandForKey(int key, int action, int mods) {
    if (action == GLFW_REPEAT) return std::nullopt;
    if (action == GLFW_PRESS && (mods & GLFW_MOD_ALT) &&
        (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER))
        return GameCommand::toggleFullscreen;
    // J and K act on the release too: one tap moves health by 4.
    if (key == GLFW_KEY_J) return GameCommand::healthDown;
    if (key == GLFW_KEY_K) return GameCommand::healthUp;
    if (action != GLFW_PRESS) return std::nullopt;
    return pressCommand(key);
}

void InputGatherer::key(int key, int action, int mods) {
    if (action == GLFW_PRESS) pending_.anyPress = true;
    if (const std::optional<GameCommand> command = commandForKey(key, action, mods))
        pending_.commands.push_back(*command);
}

void InputGatherer::focus(bool focused) {
    // Without a window manager a window may never be given the focus; only a
    // focus it had can be lost.
    if (!focused && hadFocus_ && !focusLost_) {
        pending_.commands.push_back(GameCommand::focusLost);
        focusLost_ = true;
    }
    if (focused && focusLost_) {
        pending_.commands.push_back(GameCommand::focusRegained);
        focusLost_ = false;
    }
    hadFocus_ = hadFocus_ || focused;
    firstMouse_ = true;
}

void InputGatherer::cursor(double x, double y) {
    if (firstMouse_) {
        firstMouse_ = false;
        lastCursorX_ = x;
        lastCursorY_ = y;
    }
    pending_.turn += glm::dvec2(x - lastCursorX_, y - lastCursorY_);
    lastCursorX_ = x;
    lastCursorY_ = y;
}

void InputGatherer::mouseButton(int action) {
    if (action == GLFW_PRESS) pending_.anyPress = true;
}

void InputGatherer::scroll(double yOffset) {
    pending_.zoom += yOffset;
}

InputRecord InputGatherer::take(const std::function<bool(int key)>& isHeld) {
    InputRecord record = std::move(pending_);
    pending_ = InputRecord{};
    const bool w = isHeld(GLFW_KEY_W), a = isHeld(GLFW_KEY_A), s = isHeld(GLFW_KEY_S),
               d = isHeld(GLFW_KEY_D);
    record.move = glm::vec2(axis(a, d), axis(s, w));
    record.movementHeld = w || a || s || d;
    record.jump = isHeld(GLFW_KEY_SPACE);
    return record;
}

GlfwFrameSource::~GlfwFrameSource() {
    if (callbackTarget == this) callbackTarget = nullptr;
}

float GlfwFrameSource::now() {
    return static_cast<float>(glfwGetTime());
}

std::optional<int> GlfwFrameSource::actingKey(int key) const {
    const std::optional<BoundInput> as = remap_.actsAs(keyInput(key));
    if (!as || as->kind != BoundInput::Kind::key) return std::nullopt;
    return as->code;
}

InputRecord GlfwFrameSource::takeInput() {
    InputRecord record = events_.take([this](int key) {
        for (const BoundInput& input : remap_.inputsFor(keyInput(key)))
            if (glfwGetKey(window_, input.code) == GLFW_PRESS) return true;
        return false;
    });
    record.turn = mouseTurn(record.turn, controls_);
    for (InputDevice* device : devices_)
        device->addTo(record);
    return record;
}

void keyCallback(GLFWwindow*, int key, int, int action, int mods) {
    if (action == GLFW_PRESS && callbackTarget && callbackTarget->captured(key)) return;
    if (action == GLFW_PRESS) latchKeyPress(key);
    if (!callbackTarget) return;
    // The game reads its default keys; a rebound key acts as its action's.
    if (const std::optional<int> acting = callbackTarget->actingKey(key))
        callbackTarget->events().key(*acting, action, mods);
}

void windowFocusCallback(GLFWwindow*, int focused) {
    if (callbackTarget) callbackTarget->events().focus(focused == GLFW_TRUE);
}

void cursorPositionCallback(GLFWwindow*, double x, double y) {
    if (callbackTarget) callbackTarget->events().cursor(x, y);
}

void mouseButtonCallback(GLFWwindow*, int, int action, int) {
    if (callbackTarget) callbackTarget->events().mouseButton(action);
}

void scrollCallback(GLFWwindow*, double, double yOffset) {
    if (callbackTarget) callbackTarget->events().scroll(yOffset);
}

void framebufferSizeCallback(GLFWwindow*, int width, int height) {
    glViewport(0, 0, width, height);
}

void registerInputCallbacks(GLFWwindow* window, GlfwFrameSource& source) {
    callbackTarget = &source;
    glfwSetKeyCallback(window, keyCallback);
    glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetWindowFocusCallback(window, windowFocusCallback);
}

} // namespace vantreval
