#include "app/keys/key_table.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace vantreval {
namespace {

KeyBinding key(int code, Trigger when, Action action, std::string label, int mods = 0) {
    return {{DeviceKind::keyboard, code, mods}, when, action, std::move(label)};
}

KeyBinding pad(int code, Trigger when, Action action, std::string label) {
    return {{DeviceKind::pad, code, 0}, when, action, std::move(label)};
}

KeyTable makeDefaultTable() {
    using C = GameCommand;
    const Trigger press = Trigger::press;
    const Trigger held = Trigger::held;
    return {
        key(GLFW_KEY_W, held, Control::walkForward, "walk"),
        key(GLFW_KEY_A, held, Control::walkLeft, "walk"),
        key(GLFW_KEY_S, held, Control::walkBack, "walk"),
        key(GLFW_KEY_D, held, Control::walkRight, "walk"),
        key(GLFW_KEY_SPACE, held, Control::jump, "jump"),
        key(GLFW_KEY_F3, press, C::togglePause, "pause"),
        key(GLFW_KEY_PAUSE, press, C::togglePause, "pause"),
        key(GLFW_KEY_F4, press, C::showControls, "show or hide these controls"),
        key(GLFW_KEY_F10, press, C::openOptions, "options"),
        key(GLFW_KEY_F11, press, C::toggleFullscreen, "full screen"),
        key(GLFW_KEY_ENTER, press, C::toggleFullscreen, "full screen", GLFW_MOD_ALT),
        key(GLFW_KEY_KP_ENTER, press, C::toggleFullscreen, "full screen", GLFW_MOD_ALT),
        key(GLFW_KEY_F12, press, C::screenshot, "screenshot"),
        key(GLFW_KEY_H, press, C::toggleHud, "show or hide the HUD"),
        key(GLFW_KEY_M, press, C::toggleMute, "mute or unmute the sound"),
        key(GLFW_KEY_F1, press, C::toggleWireframe, "wireframe"),
        key(GLFW_KEY_F2, press, C::toggleCulling, "back-face culling"),
        key(GLFW_KEY_F6, press, C::toggleBoost, "boost: triple speed, jump in mid-air"),
        key(GLFW_KEY_F7, press, C::toggleGhost, "show or hide the best run's ghost"),
        key(GLFW_KEY_N, press, C::toggleNormals, "show normals"),
        key(GLFW_KEY_T, press, C::toggleTexcoords, "show texture coordinates"),
        key(GLFW_KEY_G, press, C::toggleGamma, "gamma"),
        key(GLFW_KEY_R, press, C::toggleHdr, "HDR"),
        key(GLFW_KEY_B, press, C::toggleBloom, "bloom"),
        key(GLFW_KEY_P, press, C::togglePbrPreview, "material preview"),
        key(GLFW_KEY_UP, press, C::exposureUp, "exposure up"),
        key(GLFW_KEY_DOWN, press, C::exposureDown, "exposure down"),
        // A tap acts twice: on the press and on the release.
        key(GLFW_KEY_J, Trigger::pressAndRelease, C::healthDown, "health down"),
        key(GLFW_KEY_K, Trigger::pressAndRelease, C::healthUp, "health up"),
        key(GLFW_KEY_ESCAPE, press, C::quit, "quit at once"),
        pad(GLFW_GAMEPAD_BUTTON_A, held, Control::jump, "jump"),
        pad(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, press, Control::zoomIn, "camera nearer"),
        pad(padRightTriggerCode, press, Control::zoomIn, "camera nearer"),
        pad(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, press, Control::zoomOut, "camera farther"),
        pad(padLeftTriggerCode, press, Control::zoomOut, "camera farther"),
        pad(GLFW_GAMEPAD_BUTTON_START, press, C::togglePause, "pause"),
        pad(GLFW_GAMEPAD_BUTTON_BACK, press, C::showControls, "show or hide these controls"),
    };
}

} // namespace

const KeyTable& defaultKeyTable() {
    static const KeyTable table = makeDefaultTable();
    return table;
}

std::string actionLabel(const KeyTable& table, const Action& action) {
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const KeyBinding& b) { return b.action == action; });
    return row == table.end() ? std::string() : row->label;
}

std::vector<GameCommand> boundCommands(const KeyTable& table) {
    std::vector<GameCommand> commands;
    for (const KeyBinding& binding : table) {
        const GameCommand* command = std::get_if<GameCommand>(&binding.action);
        if (command && std::find(commands.begin(), commands.end(), *command) == commands.end())
            commands.push_back(*command);
    }
    return commands;
}

} // namespace vantreval
