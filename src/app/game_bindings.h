#pragma once
// The actions a player can rebind, with the keys and pad buttons the game
// ships with; the input code reads these defaults and the player's bindings
// reach it through a KeyRemap.
#include "app/keys/key_bindings.h"
#include "app/keys/key_remap.h"
#include "app/pad/pad_state.h"

#include <vector>

namespace vantreval {

std::vector<Binding> defaultBindings();

// The pad as the game reads it: each default button is down while a button
// bound in its place is.
PadState remapPad(const PadState& pad, const KeyRemap& remap);

} // namespace vantreval
