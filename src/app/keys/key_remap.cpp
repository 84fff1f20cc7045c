/*
 * Turns two lists of bindings into a small set of exceptions and answers lookups from it in both
 * directions. The constructor fills entries_ from the defaults and the player's bindings; actsAs
 * reads it forwards, inputsFor backwards, and boundKeyTable uses inputsFor to rewrite the codes of
 * a key table. With jump moved from Space to X, entries_ holds Space doing nothing and X acting as
 * Space, so the Space row comes out on X.
 */
#include "app/keys/key_remap.h"

#include <algorithm>

namespace vantreval {
namespace {

constexpr int padButtonInputs = 15; // the pad's triggers come after its buttons

std::optional<BoundInput> firstOfKind(const std::vector<BoundInput>& inputs,
                                      BoundInput::Kind kind) {
    for (const BoundInput& input : inputs)
        if (input.kind == kind) return input;
    return std::nullopt;
}

} // namespace

KeyRemap::KeyRemap(const std::vector<Binding>& defaults, const std::vector<Binding>& bindings) {
    // Every default input does nothing unless an action now has it.
    for (const Binding& binding : defaults)
        for (const BoundInput& input : binding.inputs)
            entries_.push_back({input, std::nullopt});
    for (const Binding& binding : bindings) {
        const auto shipped = std::find_if(defaults.begin(), defaults.end(), [&](const Binding& b) {
            return b.action == binding.action;
        });
        if (shipped == defaults.end()) continue;
        for (const BoundInput& input : binding.inputs) {
            // An action with several default keys is reached through the first of them: with F3
            // and Pause both on one action, Pause acts as F3.
            const std::optional<BoundInput> target = firstOfKind(shipped->inputs, input.kind);
            auto entry = std::find_if(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) { return e.input == input; });
            // The insertion may move the vector's storage, so the old iterator is replaced by the
            // one it returns.
            if (entry == entries_.end()) entry = entries_.insert(entries_.end(), {input, {}});
            entry->actsAs = target; // none: the game reads no input of this kind for it
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.actsAs == e.input; });
}

std::optional<BoundInput> KeyRemap::actsAs(const BoundInput& input) const {
    for (const Entry& entry : entries_)
        if (entry.input == input) return entry.actsAs;
    return input;
}

KeyTable boundKeyTable(const KeyTable& table, const KeyRemap& remap) {
    KeyTable bound;
    for (const KeyBinding& row : table) {
        const bool pad = row.input.device == DeviceKind::pad;
        if (row.input.mods != 0 || (pad && row.input.code >= padButtonInputs)) {
            bound.push_back(row);
            continue;
        }
        const BoundInput input = pad ? padInput(row.input.code) : keyInput(row.input.code);
        for (const BoundInput& acting : remap.inputsFor(input)) {
            KeyBinding copy = row;
            copy.input.code = acting.code;
            bound.push_back(copy);
        }
    }
    return bound;
}

std::vector<BoundInput> KeyRemap::inputsFor(const BoundInput& input) const {
    std::vector<BoundInput> inputs;
    // A default key that is bound elsewhere or left unused fails this test, so its row disappears
    // unless another input stands in for it.
    if (actsAs(input) == input) inputs.push_back(input);
    for (const Entry& entry : entries_)
        if (entry.actsAs == input && entry.input != input) inputs.push_back(entry.input);
    return inputs;
}

} // namespace vantreval
