/*
 * Filters the game's key table down to two lists of key names. Each row passes a device and
 * modifier check, then a choice by action, and only then has its GLFW code turned into an X name.
 * The row order of the table carries over into both lists.
 */
#include "soak_keys.h"

#include "app/keys/input_names.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <utility>

namespace vantreval::soak {

// An allow list: a command added to the enum later stays unpressed until it gets a case here.
bool pressedAtRandom(GameCommand command) {
    using C = GameCommand;
    switch (command) {
    case C::toggleWireframe:
    case C::toggleCulling:
    case C::toggleBoost:
    case C::toggleNormals:
    case C::toggleTexcoords:
    case C::toggleGamma:
    case C::toggleHdr:
    case C::toggleBloom:
    case C::toggleHud:
    case C::togglePbrPreview:
    case C::exposureUp:
    case C::exposureDown:
    case C::healthDown:
    case C::healthUp:
        return true;
    default:
        return false;
    }
}

std::string xKeyName(int key) {
    // Lowercase, since X's capital names mean the shifted letter: GLFW_KEY_W is 87, so 97 + 87 -
    // 65 gives 119, 'w'.
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return std::string(1, static_cast<char>('a' + key - GLFW_KEY_A));
    // GLFW's digit codes equal their ASCII characters, so a cast is enough.
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return std::string(1, static_cast<char>(key));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    static const std::pair<int, const char*> named[] = {
        {GLFW_KEY_SPACE, "space"}, {GLFW_KEY_UP, "Up"},         {GLFW_KEY_DOWN, "Down"},
        {GLFW_KEY_LEFT, "Left"},   {GLFW_KEY_RIGHT, "Right"},   {GLFW_KEY_ESCAPE, "Escape"},
        {GLFW_KEY_TAB, "Tab"},     {GLFW_KEY_INSERT, "Insert"}, {GLFW_KEY_DELETE, "Delete"},
        {GLFW_KEY_HOME, "Home"},   {GLFW_KEY_END, "End"},       {GLFW_KEY_PAUSE, "Pause"},
    };
    for (const auto& [code, name] : named)
        if (code == key) return name;
    return "";
}

SoakKeys soakKeys(const KeyTable& table, std::vector<std::string>* skipped) {
    SoakKeys keys;
    for (const KeyBinding& row : table) {
        if (row.input.device != DeviceKind::keyboard || row.input.mods != 0) continue;
        const Control* control = std::get_if<Control>(&row.action);
        const GameCommand* command = std::get_if<GameCommand>(&row.action);
        // Held and let go: the four walking keys (the walk toggle walks on by itself).
        const bool walks = control && *control != Control::jump && *control != Control::zoomIn &&
                           *control != Control::zoomOut && *control != Control::walkToggle;
        // Controls work the opposite way to commands: one not excluded above counts as walking.
        if (!walks && !(command && pressedAtRandom(*command))) continue;
        const std::string name = xKeyName(row.input.code);
        // Only keys that passed the filters are reported, and a repeated one is reported again.
        if (name.empty()) {
            if (skipped) skipped->push_back(inputName(row.input));
            continue;
        }
        std::vector<std::string>& list = walks ? keys.walk : keys.toggles;
        // Duplicates are checked within one list, so a key bound to both kinds of action lands in
        // both.
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
    return keys;
}

} // namespace vantreval::soak
