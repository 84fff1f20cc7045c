/*
 * Names inputs, changes which action holds them, and carries the result to and from the settings
 * text. inputName is the one source of key names: inputFromName searches its results, inputsText
 * joins them with commas, and readBindings splits such a list again. rebind and readBindings work
 * on a copy of the bindings they are given and return it, so the caller's list stays as it was.
 * bindingChanges compares a finished list with the defaults to decide which lines to write or
 * remove.
 */
#include "app/options/key_bindings.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>

namespace vantreval {
namespace {

struct NamedKey {
    int code;
    const char* name;
};

// Keys whose GLFW code is not their character.
const NamedKey namedKeys[] = {
    {GLFW_KEY_SPACE, "Space"},
    {GLFW_KEY_APOSTROPHE, "Apostrophe"},
    {GLFW_KEY_COMMA, "Comma"},
    {GLFW_KEY_MINUS, "Minus"},
    {GLFW_KEY_PERIOD, "Period"},
    {GLFW_KEY_SLASH, "Slash"},
    {GLFW_KEY_SEMICOLON, "Semicolon"},
    {GLFW_KEY_EQUAL, "Equal"},
    {GLFW_KEY_LEFT_BRACKET, "Left Bracket"},
    {GLFW_KEY_BACKSLASH, "Backslash"},
    {GLFW_KEY_RIGHT_BRACKET, "Right Bracket"},
    {GLFW_KEY_GRAVE_ACCENT, "Grave Accent"},
    {GLFW_KEY_ESCAPE, "Escape"},
    {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_TAB, "Tab"},
    {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_INSERT, "Insert"},
    {GLFW_KEY_DELETE, "Delete"},
    {GLFW_KEY_RIGHT, "Right"},
    {GLFW_KEY_LEFT, "Left"},
    {GLFW_KEY_DOWN, "Down"},
    {GLFW_KEY_UP, "Up"},
    {GLFW_KEY_PAGE_UP, "Page Up"},
    {GLFW_KEY_PAGE_DOWN, "Page Down"},
    {GLFW_KEY_HOME, "Home"},
    {GLFW_KEY_END, "End"},
    {GLFW_KEY_CAPS_LOCK, "Caps Lock"},
    {GLFW_KEY_PAUSE, "Pause"},
    {GLFW_KEY_KP_ENTER, "Keypad Enter"},
    {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
    {GLFW_KEY_LEFT_CONTROL, "Left Ctrl"},
    {GLFW_KEY_LEFT_ALT, "Left Alt"},
    {GLFW_KEY_RIGHT_SHIFT, "Right Shift"},
    {GLFW_KEY_RIGHT_CONTROL, "Right Ctrl"},
    {GLFW_KEY_RIGHT_ALT, "Right Alt"},
};

// In GLFW's gamepad button order.
const std::array<const char*, GLFW_GAMEPAD_BUTTON_LAST + 1> padNames = {
    "Pad A",    "Pad B",     "Pad X",  "Pad Y",        "Pad LB",   "Pad RB",  "Pad Back", "Pad Start",
    "Pad Guide", "Pad LS",   "Pad RS", "Pad Up",       "Pad Right", "Pad Down", "Pad Left"};

// Saved for an action left without any input.
const char* const noInputName = "none";

// Folds just the letters A to Z, so the result does not depend on the system's locale. Texts of
// different length are never equal, because both ends are given to the comparison.
bool sameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Returns a view into the same characters, so the caller's text must outlive it. Blanks inside
// stay, which names such as Page Up need.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The input of `kind` in `inputs`, if any.
std::vector<BoundInput>::iterator inputOfKind(std::vector<BoundInput>& inputs,
                                              BoundInput::Kind kind) {
    return std::find_if(inputs.begin(), inputs.end(),
                        [kind](const BoundInput& input) { return input.kind == kind; });
}

} // namespace

BoundInput keyInput(int glfwKey) {
    return {BoundInput::Kind::key, glfwKey};
}

BoundInput padInput(int glfwGamepadButton) {
    return {BoundInput::Kind::padButton, glfwGamepadButton};
}

std::string inputName(const BoundInput& input) {
    // The range test guards the array: an index beyond the named buttons, such as a trigger's 15,
    // gives an empty name.
    if (input.kind == BoundInput::Kind::padButton)
        return input.code >= 0 && input.code < static_cast<int>(padNames.size())
                   ? padNames[static_cast<size_t>(input.code)]
                   : "";
    const int key = input.code;
    // GLFW gives letters and digits their ASCII codes, so the code itself is the character.
    if ((key >= GLFW_KEY_A && key <= GLFW_KEY_Z) || (key >= GLFW_KEY_0 && key <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(key));
    // The function key codes are consecutive: F3 is two past F1, and adding one gives the 3 of its
    // name.
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return "Keypad " + std::to_string(key - GLFW_KEY_KP_0);
    for (const NamedKey& named : namedKeys)
        if (named.code == key) return named.name;
    return "";
}

// Tries the pad names first and then walks the whole range of GLFW key codes. Codes without a name
// give an empty text and are passed over.
std::optional<BoundInput> inputFromName(std::string_view name) {
    name = trimmed(name);
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < padNames.size(); ++i)
        if (sameText(name, padNames[i])) return padInput(static_cast<int>(i));
    // Every key's name comes from inputName, so the two always agree.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        const std::string known = inputName(keyInput(key));
        if (!known.empty() && sameText(name, known)) return keyInput(key);
    }
    return std::nullopt;
}

// The wording for an action without inputs is meant for reading; the saved form is a different
// word, which bindingChanges puts in itself.
std::string inputsText(const Binding& binding) {
    std::string text;
    for (const BoundInput& input : binding.inputs)
        text += (text.empty() ? "" : ", ") + inputName(input);
    return text.empty() ? "no key" : text;
}

// Works out the swap on a copy, with the checks that refuse the input before anything is changed.
// For example, with jump on Space and Pad A and walking forward on W, pressing W for jump leaves
// jump on W and Pad A and walking forward on Space.
Rebinding rebind(const std::vector<Binding>& bindings, const std::string& action,
                 const BoundInput& pressed) {
    Rebinding result{bindings, ""};
    const auto target = std::find_if(result.bindings.begin(), result.bindings.end(),
                                     [&](const Binding& b) { return b.action == action; });
    if (target == result.bindings.end()) return result;
    // Tested before the other rules, so Escape cancels even for a fixed action and cannot be
    // assigned here.
    if (pressed == keyInput(GLFW_KEY_ESCAPE)) {
        result.notice = "Rebinding cancelled; " + target->label + " stays on " +
                        inputsText(*target) + ".";
        return result;
    }
    if (target->fixed) {
        result.notice = target->label + " cannot be rebound.";
        return result;
    }
    if (target->keysOnly && pressed.kind == BoundInput::Kind::padButton) {
        result.notice = target->label + " takes a key, not a pad button.";
        return result;
    }
    // Looked up before the target changes; afterwards the target would hold the pressed input too
    // and could be found as its own owner.
    const auto owner = std::find_if(result.bindings.begin(), result.bindings.end(),
                                    [&](const Binding& b) {
                                        return std::find(b.inputs.begin(), b.inputs.end(),
                                                         pressed) != b.inputs.end();
                                    });
    if (owner == target) return result; // already there
    if (owner != result.bindings.end() && owner->fixed) {
        result.notice = inputName(pressed) + " stays on " + owner->label + ".";
        return result;
    }
    // Stays empty when the target had no input of this kind, which later decides between a swap
    // and a plain removal.
    std::optional<BoundInput> left;
    const auto old = inputOfKind(target->inputs, pressed.kind);
    // Just the first input of the kind is replaced; the others, and those of the other kind, keep
    // their places.
    if (old != target->inputs.end()) {
        left = *old;
        *old = pressed;
    } else {
        target->inputs.push_back(pressed);
    }
    if (owner == result.bindings.end()) {
        result.notice = target->label + " is now on " + inputName(pressed) + ".";
        return result;
    }
    // Always found, since the owner was chosen for holding this input. The old input put in its
    // place is of the same kind, so the owner's pad buttons and keys do not mix.
    auto taken = std::find(owner->inputs.begin(), owner->inputs.end(), pressed);
    if (left)
        *taken = *left;
    else
        owner->inputs.erase(taken);
    // Put together after the swap, so the owner's inputs are shown as they now are.
    result.notice = inputName(pressed) + " moved from " + owner->label + " to " + target->label +
                    "; " + owner->label +
                    (owner->inputs.empty() ? " has no key now." : " is now on " + inputsText(*owner) + ".");
    return result;
}

// Starts from the defaults and replaces an action's whole list when its line can be read in full.
// One bad name rejects the entire line, and a later line for the same action replaces an earlier
// one.
std::vector<Binding> readBindings(const std::vector<Binding>& defaults,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  std::ostream& messages) {
    std::vector<Binding> bindings = defaults;
    for (const auto& [action, value] : keys) {
        const auto binding = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
            return sameText(b.action, action);
        });
        if (binding == bindings.end() || binding->fixed) {
            messages << "Key bindings: " << action << " is not an action that can be rebound; "
                     << "ignored" << std::endl;
            continue;
        }
        std::vector<BoundInput> inputs;
        bool usable = true;
        // The word for no input counts just when it is the whole value; within a list it is an
        // unknown name.
        if (!sameText(trimmed(value), noInputName)) {
            std::string_view rest = value;
            // For "Space, Pad A" the first pass reads Space up to the comma and the second reads "
            // Pad A", whose blank inputFromName trims. An empty value or a trailing comma yields
            // an empty piece, which makes the line unusable.
            while (usable) {
                const size_t comma = rest.find(',');
                const std::optional<BoundInput> input = inputFromName(rest.substr(0, comma));
                usable = input.has_value();
                if (input) inputs.push_back(*input);
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        }
        if (!usable) {
            messages << "Key bindings: " << action << " = " << value
                     << " is not a list of keys and pad buttons; using " << inputsText(*binding)
                     << std::endl;
            continue;
        }
        const bool padButton = std::any_of(inputs.begin(), inputs.end(), [](const BoundInput& i) {
            return i.kind == BoundInput::Kind::padButton;
        });
        // Checked before the new list is stored, so a refused line leaves the action's inputs
        // untouched.
        if (binding->keysOnly && padButton) {
            messages << "Key bindings: " << action << " = " << value
                     << " names a pad button, but it takes keys only; using "
                     << inputsText(*binding) << std::endl;
            continue;
        }
        binding->inputs = std::move(inputs);
    }
    return bindings;
}

std::vector<IniChange> bindingChanges(const std::vector<Binding>& defaults,
                                      const std::vector<Binding>& bindings) {
    std::vector<IniChange> changes;
    for (const Binding& binding : bindings) {
        if (binding.fixed) continue;
        const auto shipped = std::find_if(defaults.begin(), defaults.end(), [&](const Binding& b) {
            return b.action == binding.action;
        });
        // The lists are compared in order, so the same inputs in another order count as a change.
        // An action that the defaults do not list is always written.
        const bool asShipped = shipped != defaults.end() && shipped->inputs == binding.inputs;
        // An empty value in the change stands for removing the line. An action without inputs is
        // saved as the word readBindings recognises, since it could not read back the text
        // inputsText gives for one.
        if (asShipped)
            changes.push_back({keysSection, binding.action, std::nullopt});
        else
            changes.push_back({keysSection, binding.action,
                               binding.inputs.empty() ? noInputName : inputsText(binding)});
    }
    return changes;
}

} // namespace vantreval
