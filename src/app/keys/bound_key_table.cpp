/*
 * Builds the key table in force from a table's rows, the inputs each action ships with and the
 * player's bindings. A row goes through unchanged, is dropped, or gives way to one copy for each
 * input the player chose. rebindable() picks the rows that may change, and boundInput() puts a
 * row's input in the form the bindings use, so that the two can be compared.
 */
#include "app/keys/bound_key_table.h"

#include <algorithm>

namespace vantreval {
namespace {

bool holds(const Binding& binding, const BoundInput& input) {
    return std::find(binding.inputs.begin(), binding.inputs.end(), input) != binding.inputs.end();
}

} // namespace

bool rebindable(const KeyBinding& row) {
    return row.input.mods == 0 && !movesInPanels(row) &&
           (row.input.device == DeviceKind::keyboard || row.input.code < padLeftTriggerCode);
}

BoundInput boundInput(const InputCode& input) {
    return input.device == DeviceKind::pad ? padInput(input.code) : keyInput(input.code);
}

std::vector<BoundInput> rebindableInputs(const KeyTable& table, const Action& action) {
    std::vector<BoundInput> inputs;
    for (const KeyBinding& row : table)
        if (row.action == action && rebindable(row)) inputs.push_back(boundInput(row.input));
    return inputs;
}

KeyTable boundKeyTable(const KeyTable& table, const std::vector<Binding>& shipped,
                       const std::vector<Binding>& bindings) {
    KeyTable bound;
    // Each action's rows of one kind are written once, at the first of them.
    std::vector<std::pair<const Binding*, BoundInput::Kind>> written;
    for (const KeyBinding& row : table) {
        if (!rebindable(row)) {
            bound.push_back(row);
            continue;
        }
        const BoundInput input = boundInput(row.input);
        const auto owner = std::find_if(shipped.begin(), shipped.end(),
                                        [&](const Binding& b) { return holds(b, input); });
        if (owner == shipped.end()) {
            // No shipped action owns this input, so the row stays unless the player claimed the
            // input; keeping both would make one press do two things.
            const bool takenByPlayer =
                std::any_of(bindings.begin(), bindings.end(),
                            [&](const Binding& b) { return holds(b, input); });
            if (!takenByPlayer) bound.push_back(row);
            continue;
        }
        const std::pair<const Binding*, BoundInput::Kind> key{&*owner, input.kind};
        if (std::find(written.begin(), written.end(), key) != written.end()) continue;
        written.push_back(key);
        const auto mine = std::find_if(bindings.begin(), bindings.end(),
                                       [&](const Binding& b) { return b.action == owner->action; });
        const Binding& player = mine == bindings.end() ? *owner : *mine;
        for (const BoundInput& chosen : player.inputs) {
            // With no chosen input of this kind, the action gets no row on that device.
            if (chosen.kind != input.kind) continue;
            KeyBinding copy = row;
            copy.input.code = chosen.code;
            bound.push_back(copy);
        }
    }
    return bound;
}

} // namespace vantreval
