#pragma once
// Which key or pad button each action is on, as the player rebinds it: the
// names inputs are saved under (`W`, `Space`, `F3`, `Pad A`), a rebinding
// that swaps a key already in use onto the action it leaves, and the
// `[keys]` section of the player's window.ini read back.
#include "framework/ini_edit.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval {

// A keyboard key (GLFW key code: a place on the keyboard, named as on a US
// layout) or a gamepad button (GLFW gamepad button index).
struct BoundInput {
    enum class Kind { key, padButton };
    Kind kind = Kind::key;
    int code = 0;
    bool operator==(const BoundInput&) const = default;
};

BoundInput keyInput(int glfwKey);
BoundInput padInput(int glfwGamepadButton);

// "W", "Space", "F3", "Pad A"; "" for an input without a name.
std::string boundInputName(const BoundInput& input);
// The input a name stands for, without regard to case; none for an unknown name.
std::optional<BoundInput> boundInputFromName(std::string_view name);

struct Binding {
    std::string action; // the key of the [keys] section: "walk_forward"
    std::string label;  // "Walk forward", in English (shown through tr)
    std::vector<BoundInput> inputs;
    bool fixed = false;    // quit: never rebound
    bool keysOnly = false; // the game reads no pad button for it
    bool padOnly = false;  // the game reads no key for it (the pad's zoom)
    bool operator==(const Binding&) const = default;
};

// "W, Pad A", or "no key" for an action left without one: the settings' syntax.
std::string inputsText(const Binding& binding);
// The same in the player's language, as the panels show them.
std::string shownInputName(const BoundInput& input);
std::string shownInputsText(const Binding& binding);

struct Rebinding {
    std::vector<Binding> bindings;
    std::string notice; // one line for the player; "" when nothing happened
};

// The action `action` takes `pressed` in place of its input of the same kind
// (key or pad button). Escape cancels; a fixed action stays as it is, and so
// does an action that takes keys only when a pad button is pressed (or pad
// buttons only when a key is); an input another action had moves here and
// that action takes the input this one leaves (none: it is left without
// one), and the notice names both. A fixed action's input is never taken.
Rebinding rebind(const std::vector<Binding>& bindings, const std::string& action,
                 const BoundInput& pressed);

// The player's [keys] section over the defaults: each key names an action
// and its inputs ("jump = Space, Pad A"; "none" for no input). An unknown
// action or input name is reported on one line and the default kept; a fixed
// action is not read. An input the section gives to one action leaves the
// actions that still hold it by default, and one line says so; of two
// actions the section gives one input, the first read (by name) keeps it.
std::vector<Binding> readBindings(const std::vector<Binding>& defaults,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  std::ostream& messages);

// The [keys] lines for the actions whose inputs differ from the defaults;
// an action back at its defaults has its line removed.
std::vector<IniChange> bindingChanges(const std::vector<Binding>& defaults,
                                      const std::vector<Binding>& bindings);

inline constexpr const char* keysSection = "keys";

} // namespace vantreval
