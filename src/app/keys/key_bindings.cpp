/*
 * Keeps the player's bindings, a list of actions with their keys and pad buttons, and changes them
 * without letting one input serve two actions. readBindings() lays the saved entries over the
 * defaults, rebind() applies one press made in the game, and bindingChanges() turns the result
 * into settings entries that readBindings() can read again. Both of the first two work on a copy
 * and return it, and both leave fixed actions and their inputs alone. Names come in two forms:
 * inputsText() for files and the console, shownInputsText() translated for the player.
 */
#include "app/keys/key_bindings.h"

#include "app/keys/input_names.h"
#include "framework/translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace vantreval {
namespace {

// Saved for an action left without any input.
const char* const noInputName = "none";

// The four-iterator form of std::equal also compares lengths, so a mere prefix does not match.
bool sameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Folds only A to Z, whatever the locale, so action names compare the same on every
        // system.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool holds(const Binding& binding, const BoundInput& input) {
    return std::find(binding.inputs.begin(), binding.inputs.end(), input) != binding.inputs.end();
}

// What is left of an action that lost an input, for the console.
std::string leftWith(const Binding& binding) {
    return binding.inputs.empty() ? "has no key now" : "is now on " + inputsText(binding);
}

// Returns a narrower view of the caller's text, not a copy, so that text must outlive the result.
// Text made only of blanks becomes empty.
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

// The key table's names, so a binding reads as the controls panel shows it.
std::string boundInputName(const BoundInput& input) {
    const DeviceKind device =
        input.kind == BoundInput::Kind::key ? DeviceKind::keyboard : DeviceKind::pad;
    return inputName(InputCode{device, input.code, 0});
}

std::optional<BoundInput> boundInputFromName(std::string_view name) {
    const std::optional<InputCode> input = inputFromName(trimmed(name));
    // A binding has no place for a modifier and covers only the buttons 0 to 14, so "Alt+Enter"
    // and "Pad LT" (code 15) are refused here although both are valid names.
    if (!input || input->mods != 0 || (input->device == DeviceKind::pad && input->code >= 15))
        return std::nullopt;
    return input->device == DeviceKind::keyboard ? keyInput(input->code) : padInput(input->code);
}

std::string shownInputName(const BoundInput& input) {
    const std::string name = boundInputName(input);
    // In "Pad A" the space is at 3, so the text from 4 on, "A", fills the translated pattern.
    if (input.kind == BoundInput::Kind::padButton) // "Pad A": the button's own name stays
        return trFill("Pad {button}", {{"button", name.substr(name.find(' ') + 1)}});
    // Translated for display only; saving goes through boundInputName(), whose names
    // inputFromName() understands.
    return tr(name);
}

std::string shownInputsText(const Binding& binding) {
    std::string text;
    for (const BoundInput& input : binding.inputs)
        text += (text.empty() ? "" : ", ") + shownInputName(input);
    return text.empty() ? tr("no key") : text;
}

std::string inputsText(const Binding& binding) {
    std::string text;
    for (const BoundInput& input : binding.inputs)
        text += (text.empty() ? "" : ", ") + boundInputName(input);
    // This wording is for messages and is not a value readBindings() accepts; bindingChanges()
    // saves noInputName instead.
    return text.empty() ? "no key" : text;
}

// Every refusal comes before the first change, so a refused press returns the bindings as they
// were, with a notice saying why. An unknown action, or an input the action already has, returns
// them with an empty notice.
Rebinding rebind(const std::vector<Binding>& bindings, const std::string& action,
                 const BoundInput& pressed) {
    Rebinding result{bindings, ""};
    const auto target = std::find_if(result.bindings.begin(), result.bindings.end(),
                                     [&](const Binding& b) { return b.action == action; });
    if (target == result.bindings.end()) return result;
    // Tested ahead of all other rules, so Escape cancels for a fixed action too and can never be
    // given to an action here.
    if (pressed == keyInput(GLFW_KEY_ESCAPE)) {
        result.notice = trFill("Rebinding cancelled; {action} stays on {keys}.",
                               {{"action", tr(target->label)}, {"keys", shownInputsText(*target)}});
        return result;
    }
    if (target->fixed) {
        result.notice = trFill("{action} cannot be rebound.", {{"action", tr(target->label)}});
        return result;
    }
    // A key the system reports without a code could not be saved or read back.
    if (boundInputName(pressed).empty()) {
        result.notice = "That key has no name to keep it by; " + target->label + " stays on " +
                        inputsText(*target) + ".";
        return result;
    }
    if (target->keysOnly && pressed.kind == BoundInput::Kind::padButton) {
        result.notice =
            trFill("{action} takes a key, not a pad button.", {{"action", tr(target->label)}});
        return result;
    }
    if (target->padOnly && pressed.kind == BoundInput::Kind::key) {
        result.notice =
            trFill("{action} takes a pad button, not a key.", {{"action", tr(target->label)}});
        return result;
    }
    const auto owner = std::find_if(result.bindings.begin(), result.bindings.end(),
                                    [&](const Binding& b) { return holds(b, pressed); });
    if (owner == target) return result; // already there
    // Without this a fixed action could lose its input to another one, though it can never be
    // given a new one.
    if (owner != result.bindings.end() && owner->fixed) {
        result.notice = trFill("{key} stays on {action}.",
                               {{"key", shownInputName(pressed)}, {"action", tr(owner->label)}});
        return result;
    }
    // The input the action gives up, if it had one of the same kind. Being of that kind, it also
    // suits the action that loses the pressed input, whether that one takes only keys or only pad
    // buttons.
    std::optional<BoundInput> left;
    const auto old = inputOfKind(target->inputs, pressed.kind);
    if (old != target->inputs.end()) {
        left = *old;
        *old = pressed;
    } else {
        target->inputs.push_back(pressed);
    }
    // Nobody held the pressed input, so there is nothing to swap, and the replaced one becomes
    // free.
    if (owner == result.bindings.end()) {
        result.notice = trFill("{action} is now on {key}.",
                               {{"action", tr(target->label)}, {"key", shownInputName(pressed)}});
        return result;
    }
    // The two actions swap: if one on Space is given W, the former owner of W gets Space in the
    // same place of its list. If the action had no input of this kind, the owner simply loses W
    // and may end up with none.
    auto taken = std::find(owner->inputs.begin(), owner->inputs.end(), pressed);
    if (left)
        *taken = *left;
    else
        owner->inputs.erase(taken);
    const std::string key = shownInputName(pressed), from = tr(owner->label),
                      to = tr(target->label);
    result.notice =
        owner->inputs.empty()
            ? trFill("{key} moved from {from} to {to}; {from} has no key now.",
                     {{"key", key}, {"from", from}, {"to", to}})
            : trFill("{key} moved from {from} to {to}; {from} is now on {keys}.",
                     {{"key", key}, {"from", from}, {"to", to}, {"keys", shownInputsText(*owner)}});
    return result;
}

// Works in two stages. First each entry is checked alone and either replaces its action's inputs
// or is reported and leaves them as they are; then inputs held twice are settled among all
// actions. A bad entry therefore costs only itself, not the rest of the section.
std::vector<Binding> readBindings(const std::vector<Binding>& defaults,
                                  const std::vector<std::pair<std::string, std::string>>& keys,
                                  std::ostream& messages) {
    std::vector<Binding> bindings = defaults;
    std::vector<size_t> fromFile; // the actions the section set, in its order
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
        // This word is the way to save an action without inputs; it skips the parsing and leaves
        // the list empty yet usable.
        if (!sameText(trimmed(value), noInputName)) {
            std::string_view rest = value;
            // "W, Pad A" is cut at the comma into "W" and " Pad A", whose leading space
            // boundInputFromName() trims. With no comma left, the whole rest is the last piece.
            while (usable) {
                const size_t comma = rest.find(',');
                const std::optional<BoundInput> input = boundInputFromName(rest.substr(0, comma));
                // One unknown piece rejects the whole value, and so does an empty one, as in
                // "W,,Up" or after a trailing comma.
                usable = input.has_value();
                // Repeats must go here: in "W, W" the later pass would find the second W claimed
                // already, by this same action, and erase both.
                if (input && std::find(inputs.begin(), inputs.end(), *input) == inputs.end())
                    inputs.push_back(*input);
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
        const bool key = std::any_of(inputs.begin(), inputs.end(), [](const BoundInput& i) {
            return i.kind == BoundInput::Kind::key;
        });
        if ((binding->keysOnly && padButton) || (binding->padOnly && key)) {
            messages << "Key bindings: " << action << " = " << value << " names a "
                     << (key ? "key, but it takes pad buttons" : "pad button, but it takes keys")
                     << " only; using " << inputsText(*binding) << std::endl;
            continue;
        }
        // Fixed actions are skipped above and their inputs refused here, so no claimed input can
        // belong to one and the last pass never takes anything from them.
        const auto fixed = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
            return b.fixed && std::any_of(inputs.begin(), inputs.end(),
                                          [&](const BoundInput& i) { return holds(b, i); });
        });
        if (fixed != bindings.end()) {
            messages << "Key bindings: " << action << " = " << value << " names a key of "
                     << fixed->action << ", which cannot be rebound; using " << inputsText(*binding)
                     << std::endl;
            continue;
        }
        binding->inputs = std::move(inputs);
        const auto index = static_cast<size_t>(binding - bindings.begin());
        // An action set twice is listed once, at the place of its last accepted entry, so that
        // entry decides both its inputs and its rank when inputs clash.
        std::erase(fromFile, index);
        fromFile.push_back(index);
    }
    // No input does two things: the first action read with it keeps it, and
    // an action that only had it by default gives it up.
    std::vector<std::pair<BoundInput, size_t>> claimed;
    for (const size_t i : fromFile) {
        Binding& binding = bindings[i];
        // Loops over a copy, because the erase below would invalidate a loop over the list itself.
        for (const BoundInput& input : std::vector<BoundInput>(binding.inputs)) {
            const auto earlier = std::find_if(claimed.begin(), claimed.end(),
                                              [&](const auto& c) { return c.first == input; });
            if (earlier == claimed.end()) {
                claimed.emplace_back(input, i);
                continue;
            }
            // If one entry sets W and a later one sets W and Up for another action, the later
            // action keeps only Up. Its default inputs do not come back, even when nothing is
            // left.
            std::erase(binding.inputs, input);
            messages << "Key bindings: " << boundInputName(input) << " is "
                     << bindings[earlier->second].action << "'s already; " << binding.action << " "
                     << leftWith(binding) << std::endl;
        }
    }
    for (const auto& [input, owner] : claimed) {
        for (Binding& other : bindings) {
            // Clashes among the actions set by the file are settled by now, so whoever else still
            // holds the input has it from the defaults.
            if (&other == &bindings[owner] || !holds(other, input)) continue;
            std::erase(other.inputs, input);
            messages << "Key bindings: " << bindings[owner].action << " takes "
                     << boundInputName(input) << " from " << other.action << ", which "
                     << leftWith(other) << std::endl;
        }
    }
    return bindings;
}

std::vector<IniChange> bindingChanges(const std::vector<Binding>& defaults,
                                      const std::vector<Binding>& bindings) {
    std::vector<IniChange> changes;
    for (const Binding& binding : bindings) {
        // readBindings() ignores entries for fixed actions, so none are written.
        if (binding.fixed) continue;
        const auto shipped = std::find_if(defaults.begin(), defaults.end(), [&](const Binding& b) {
            return b.action == binding.action;
        });
        // Compares the lists in order, so the shipped inputs in another order count as a change.
        // An action absent from the defaults is written with its inputs.
        const bool asShipped = shipped != defaults.end() && shipped->inputs == binding.inputs;
        // An action on its shipped inputs gets an entry without a value, so its inputs are not
        // written out.
        if (asShipped)
            changes.push_back({keysSection, binding.action, std::nullopt});
        else
            changes.push_back({keysSection, binding.action,
                               binding.inputs.empty() ? noInputName : inputsText(binding)});
    }
    return changes;
}

} // namespace vantreval
