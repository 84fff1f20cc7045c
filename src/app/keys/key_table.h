#pragma once
// One table says which key or pad button does what: the keyboard gatherer,
// the pad reader, the controls panel and the tests all read it, so a binding
// is data that can change (and be saved) without touching code.
#include "run/game_command.h"

#include <string>
#include <variant>
#include <vector>

namespace vantreval {

enum class DeviceKind { keyboard, pad };

// When a binding acts.
enum class Trigger {
    press,           // once as the input goes down (never on a repeat)
    pressAndRelease, // once as it goes down and once as it comes up
    held,            // every frame while it is down
};

// What a held input (or a pad's press of a zoom button) drives, beside the
// one-shot commands. The walk toggle acts on its press: walking forward
// until it is pressed again or the player walks by other means.
enum class Control { walkForward, walkBack, walkLeft, walkRight, jump, zoomIn, zoomOut, walkToggle };

// The pad's buttons in the pause and options panels (the keyboard works them
// through the panels' own keys). Read while a panel is open, never rebound,
// and not listed in the controls panel: they move the focus, they play nothing.
enum class PanelMove { activate, cancel, menu, input, up, down, left, right };

using Action = std::variant<GameCommand, Control, PanelMove>;

struct InputCode {
    DeviceKind device = DeviceKind::keyboard;
    int code = 0; // a GLFW key, or a gamepad button index (triggers after the buttons)
    int mods = 0; // GLFW modifier bits that must be down as well (Alt+Enter)
    bool operator==(const InputCode&) const = default;
};

// The two triggers count as pad buttons after the fifteen real ones.
inline constexpr int padLeftTriggerCode = 15;
inline constexpr int padRightTriggerCode = 16;
inline constexpr int padInputCount = 17;

struct KeyBinding {
    InputCode input;
    Trigger when = Trigger::press;
    Action action;
    std::string label; // what the controls panel says it does
};

using KeyTable = std::vector<KeyBinding>;

// The shipped bindings.
const KeyTable& defaultKeyTable();

// A row that works the panels rather than the game.
bool movesInPanels(const KeyBinding& binding);

// The label the table gives an action ("" when nothing is bound to it).
std::string actionLabel(const KeyTable& table, const Action& action);

// Every command of the table's actions, in the table's order, once each.
std::vector<GameCommand> boundCommands(const KeyTable& table);

} // namespace vantreval
