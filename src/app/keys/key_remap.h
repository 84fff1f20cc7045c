#pragma once
// The player's bindings laid over the game's default keys: a key the player
// bound acts as the default key of its action, a default key that no action
// has any more does nothing, and every other key acts as itself. The input
// code keeps speaking of its default keys and buttons.
#include "app/keys/key_bindings.h"
#include "app/keys/key_table.h"

#include <optional>
#include <vector>

namespace vantreval {

class KeyRemap {
public:
    KeyRemap() = default; // every input acts as itself
    KeyRemap(const std::vector<Binding>& defaults, const std::vector<Binding>& bindings);

    // The default input (same kind) that `input` acts as; none when it does nothing.
    std::optional<BoundInput> actsAs(const BoundInput& input) const;
    // The inputs that act as the default `input`.
    std::vector<BoundInput> inputsFor(const BoundInput& input) const;

private:
    struct Entry {
        BoundInput input;
        std::optional<BoundInput> actsAs;
    };
    std::vector<Entry> entries_; // only the inputs that do not act as themselves
};

// `table` as the player has it bound: each row once per input acting as its
// own, none when nothing does (rows with modifiers and the pad's triggers stay).
KeyTable boundKeyTable(const KeyTable& table, const KeyRemap& remap);

} // namespace vantreval
