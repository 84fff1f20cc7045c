#pragma once
// Names of keys and pad buttons as a player reads and writes them ("W",
// "Space", "F3", "Alt+Enter", "Pad A"): for the controls panel and for
// bindings saved by name. A key's name is its US-layout name; the panel may
// show the player's own layout instead (control_names.h).
#include "app/keys/key_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantreval {

// "" for a code without a name.
std::string inputName(const InputCode& input);

// The input a name stands for; case does not matter. Empty for an unknown name.
std::optional<InputCode> inputFromName(std::string_view name);

} // namespace vantreval
