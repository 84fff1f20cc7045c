#pragma once
// The actions a player can rebind, with the keys and pad buttons the game
// ships with; the player's bindings over these make the bound key table.
#include "app/keys/key_bindings.h"

#include <vector>

namespace vantreval {

std::vector<Binding> defaultBindings();

} // namespace vantreval
