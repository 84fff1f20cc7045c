/*
 * Gathers what GLFW reports between frames into one InputRecord per frame. The input callbacks
 * reach the registered source through a single pointer and add to its gatherer's pending record;
 * takeInput() takes that record, reads the held keys, converts the mouse turn, lets the other
 * devices add theirs and applies the walk toggle last. GLFW runs these callbacks while events are
 * polled, so polling belongs before takeInput().
 */
#include "app/glfw_input.h"

#include "hud/hud.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>

namespace vantreval {
namespace {

// The source the callbacks feed; there is one window.
GlfwFrameSource* callbackTarget = nullptr;

float axis(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

} // namespace

std::vector<GameCommand> commandsForKey(const KeyTable& table, int key, int action, int mods) {
    std::vector<GameCommand> commands;
    if (action == GLFW_REPEAT) return commands;
    for (const KeyBinding& binding : table) {
        const GameCommand* command = std::get_if<GameCommand>(&binding.action);
        if (!command || binding.input.device != DeviceKind::keyboard || binding.input.code != key)
            continue;
        // Modifiers that a binding names must all be held, but others may be held too; a binding
        // without any acts whatever is held.
        if (binding.input.mods != 0 && (mods & binding.input.mods) != binding.input.mods) continue;
        const bool acts = binding.when == Trigger::pressAndRelease ||
                          (binding.when == Trigger::press && action == GLFW_PRESS);
        // Two bindings of one key to the same command yield it once; twice would undo a toggle.
        if (acts && std::find(commands.begin(), commands.end(), *command) == commands.end())
            commands.push_back(*command);
    }
    return commands;
}

void WalkToggle::apply(InputRecord& record) {
    // Held movement switches the kept walk off instead of pausing it, even when opposite keys
    // cancel out to no move, since movementHeld is set for them too. So this must run after the
    // keys and devices have been read.
    if (record.movementHeld) on_ = false;
    if (!on_) return;
    record.move = glm::vec2(0.0f, 1.0f);
    record.movementHeld = true;
}

void InputGatherer::key(int key, int action, int mods) {
    if (action == GLFW_PRESS) pending_.anyPress = true;
    if (action == GLFW_PRESS)
        for (const KeyBinding& binding : *table_)
            if (binding.action == Action(Control::walkToggle) &&
                binding.input.device == DeviceKind::keyboard && binding.input.code == key &&
                (mods & binding.input.mods) == binding.input.mods) {
                walkToggle_.press();
                // One press must reach the toggle once, even if several bindings match it.
                break;
            }
    for (const GameCommand command : commandsForKey(*table_, key, action, mods))
        pending_.commands.push_back(command);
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
    // The cursor may be elsewhere after a focus change; starting afresh keeps that jump out of the
    // turn.
    firstMouse_ = true;
}

void InputGatherer::cursor(double x, double y) {
    if (firstMouse_) {
        firstMouse_ = false;
        lastCursorX_ = x;
        lastCursorY_ = y;
    }
    // Moves add up until the next take(): going from 10 to 13 to 11 leaves a turn of 1.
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
    // A moved-from record holds no dependable values, and the sums must start from zero for the
    // next frame.
    pending_ = InputRecord{};
    std::array<bool, 5> down{}; // forward, back, left, right, jump
    for (const KeyBinding& binding : *table_) {
        const Control* control = std::get_if<Control>(&binding.action);
        if (!control || binding.when != Trigger::held ||
            binding.input.device != DeviceKind::keyboard)
            continue;
        const auto index = static_cast<std::size_t>(*control);
        // The controls' numbers serve as indexes: the four walking controls and jump must stay
        // below 5, as the lambda below does not check. Held controls with higher numbers are
        // passed over.
        if (index < down.size() && isHeld(binding.input.code)) down[index] = true;
    }
    const auto is = [&down](Control c) { return down[static_cast<std::size_t>(c)]; };
    record.move = glm::vec2(axis(is(Control::walkLeft), is(Control::walkRight)),
                            axis(is(Control::walkBack), is(Control::walkForward)));
    record.movementHeld = is(Control::walkForward) || is(Control::walkBack) ||
                          is(Control::walkLeft) || is(Control::walkRight);
    record.jump = is(Control::jump);
    return record;
}

GlfwFrameSource::~GlfwFrameSource() {
    // Another source may have been registered since; its pointer is then left alone.
    if (callbackTarget == this) callbackTarget = nullptr;
}

double GlfwFrameSource::now() {
    return glfwGetTime();
}

InputRecord GlfwFrameSource::takeInput(const GameClock& clock) {
    InputRecord record =
        events_.take([this](int key) { return glfwGetKey(window_, key) == GLFW_PRESS; });
    // Done before the devices, so that what they add to the turn does not go through mouseTurn().
    record.turn = mouseTurn(record.turn, controls_);
    for (InputDevice* device : devices_)
        device->addTo(record, clock);
    events_.walkToggle().apply(record);
    return record;
}

void keyCallback(GLFWwindow*, int key, int, int action, int mods) {
    // A captured press stops here: it is neither latched nor passed on as a command.
    if (action == GLFW_PRESS && callbackTarget && callbackTarget->captured(key)) return;
    if (action == GLFW_PRESS) latchKeyPress(key);
    if (callbackTarget) callbackTarget->events().key(key, action, mods);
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
    // GLFW gives the framebuffer's size in pixels, the unit glViewport takes; the call needs a
    // current GL context.
    glViewport(0, 0, width, height);
}

void registerInputCallbacks(GLFWwindow* window, GlfwFrameSource& source) {
    // Just a plain pointer is kept, which the source's destructor clears; a second call sends all
    // input to the new source.
    callbackTarget = &source;
    glfwSetKeyCallback(window, keyCallback);
    glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetWindowFocusCallback(window, windowFocusCallback);
}

} // namespace vantreval
