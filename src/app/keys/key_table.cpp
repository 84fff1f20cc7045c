/*
 * Builds the shipped table of inputs and actions once and answers questions about any such table.
 * Each row ties a device code to a trigger, an action and an English label; the action is a
 * variant, and its alternative tells a one-shot command, a movement control and a panel move
 * apart. defaultKeyTable hands out the shared table, while the other functions scan whichever
 * table they are given, so they work as well on one rewritten for the player's bindings.
 */
#include "app/keys/key_table.h"

#include "framework/translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace vantreval {
namespace {

// Brace order follows InputCode and then KeyBinding. A modifier is needed just for the Alt+Enter
// rows, so it comes last and defaults to none.
KeyBinding key(int code, Trigger when, Action action, std::string label, int mods = 0) {
    return {{DeviceKind::keyboard, code, mods}, when, action, std::move(label)};
}

// Pad rows carry no modifier bits, which lets boundKeyTable move them to another button; a row
// with modifiers is copied unchanged there.
KeyBinding pad(int code, Trigger when, Action action, std::string label) {
    return {{DeviceKind::pad, code, 0}, when, action, std::move(label)};
}

// Row order matters: actionLabel takes an action's first row, and boundCommands lists commands as
// they first appear. An input may have several rows, as Pad A does for jumping and for activating
// in a panel, and an action may have several inputs, as pause has F3, Pause and Start.
KeyTable makeDefaultTable() {
    using C = GameCommand;
    const Trigger press = Trigger::press;
    const Trigger held = Trigger::held;
    // Walking and jumping are held rows because they act for as long as the key is down. A switch
    // such as pause is a press row: acting on every frame, it would flip back and forth under one
    // long press.
    return {
        key(GLFW_KEY_W, held, Control::walkForward, N_("walk")),
        key(GLFW_KEY_A, held, Control::walkLeft, N_("walk")),
        key(GLFW_KEY_S, held, Control::walkBack, N_("walk")),
        key(GLFW_KEY_D, held, Control::walkRight, N_("walk")),
        key(GLFW_KEY_SPACE, held, Control::jump, N_("jump")),
        key(GLFW_KEY_C, press, Control::walkToggle, N_("keep walking forward until pressed again")),
        key(GLFW_KEY_F3, press, C::togglePause, N_("pause")),
        key(GLFW_KEY_PAUSE, press, C::togglePause, N_("pause")),
        key(GLFW_KEY_F4, press, C::showControls, N_("show or hide these controls")),
        key(GLFW_KEY_F10, press, C::openOptions, N_("options")),
        key(GLFW_KEY_F8, press, C::openMazes, N_("mazes: choose another maze")),
        key(GLFW_KEY_F5, press, C::playMazeAgain, N_("after the win: this maze again")),
        key(GLFW_KEY_F11, press, C::toggleFullscreen, N_("full screen")),
        key(GLFW_KEY_ENTER, press, C::toggleFullscreen, N_("full screen"), GLFW_MOD_ALT),
        key(GLFW_KEY_KP_ENTER, press, C::toggleFullscreen, N_("full screen"), GLFW_MOD_ALT),
        key(GLFW_KEY_F12, press, C::screenshot, N_("screenshot")),
        key(GLFW_KEY_H, press, C::toggleHud, N_("show or hide the HUD")),
        key(GLFW_KEY_M, press, C::toggleMute, N_("mute or unmute the sound")),
        key(GLFW_KEY_F1, press, C::toggleWireframe, N_("wireframe")),
        key(GLFW_KEY_F2, press, C::toggleCulling, N_("back-face culling")),
        key(GLFW_KEY_F6, press, C::toggleBoost, N_("boost: triple speed, jump in mid-air")),
        key(GLFW_KEY_F7, press, C::toggleGhost, N_("show or hide the best run's ghost")),
        key(GLFW_KEY_N, press, C::toggleNormals, N_("show normals")),
        key(GLFW_KEY_T, press, C::toggleTexcoords, N_("show texture coordinates")),
        key(GLFW_KEY_G, press, C::toggleGamma, N_("gamma")),
        key(GLFW_KEY_R, press, C::toggleHdr, N_("HDR")),
        key(GLFW_KEY_B, press, C::toggleBloom, N_("bloom")),
        key(GLFW_KEY_P, press, C::togglePbrPreview, N_("material preview")),
        key(GLFW_KEY_UP, press, C::exposureUp, N_("exposure up")),
        key(GLFW_KEY_DOWN, press, C::exposureDown, N_("exposure down")),
        // A tap acts twice: on the press and on the release.
        key(GLFW_KEY_J, Trigger::pressAndRelease, C::healthDown, N_("health down")),
        key(GLFW_KEY_K, Trigger::pressAndRelease, C::healthUp, N_("health up")),
        key(GLFW_KEY_ESCAPE, press, C::quit, N_("quit at once")),
        pad(GLFW_GAMEPAD_BUTTON_A, held, Control::jump, N_("jump")),
        pad(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, press, Control::zoomIn, N_("camera nearer")),
        pad(padRightTriggerCode, press, Control::zoomIn, N_("camera nearer")),
        pad(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, press, Control::zoomOut, N_("camera farther")),
        pad(padLeftTriggerCode, press, Control::zoomOut, N_("camera farther")),
        pad(GLFW_GAMEPAD_BUTTON_START, press, C::togglePause, N_("pause")),
        pad(GLFW_GAMEPAD_BUTTON_BACK, press, C::showControls, N_("show or hide these controls")),
        // The panels' own buttons: never shown, so their words are not translated.
        pad(GLFW_GAMEPAD_BUTTON_A, held, PanelMove::activate, "press"),
        pad(GLFW_GAMEPAD_BUTTON_B, held, PanelMove::cancel, "back"),
        pad(GLFW_GAMEPAD_BUTTON_X, held, PanelMove::menu, "menu"),
        pad(GLFW_GAMEPAD_BUTTON_Y, held, PanelMove::input, "text input"),
        pad(GLFW_GAMEPAD_BUTTON_DPAD_UP, held, PanelMove::up, "focus up"),
        pad(GLFW_GAMEPAD_BUTTON_DPAD_DOWN, held, PanelMove::down, "focus down"),
        pad(GLFW_GAMEPAD_BUTTON_DPAD_LEFT, held, PanelMove::left, "focus left"),
        pad(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, held, PanelMove::right, "focus right"),
    };
}

} // namespace

const KeyTable& defaultKeyTable() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const KeyTable table = makeDefaultTable();
    return table;
}

bool movesInPanels(const KeyBinding& binding) {
    return std::holds_alternative<PanelMove>(binding.action);
}

// Variants are equal when both the alternative and the value match, so a command never matches a
// control that happens to have the same number. The label comes back as the row stores it.
std::string actionLabel(const KeyTable& table, const Action& action) {
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const KeyBinding& b) { return b.action == action; });
    return row == table.end() ? std::string() : row->label;
}

std::vector<GameCommand> boundCommands(const KeyTable& table) {
    std::vector<GameCommand> commands;
    for (const KeyBinding& binding : table) {
        // Null for a row that holds a control or a panel move, which leaves those out of the list.
        const GameCommand* command = std::get_if<GameCommand>(&binding.action);
        // Full screen has three rows, F11 and Alt with either Enter key, but is listed once, at
        // the place of the first.
        if (command && std::find(commands.begin(), commands.end(), *command) == commands.end())
            commands.push_back(*command);
    }
    return commands;
}

} // namespace vantreval
