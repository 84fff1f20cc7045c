#pragma once
// The key table as the player has bound it: the rows of each rebindable
// action carry the player's keys and pad buttons in place of the shipped
// ones. The keyboard gatherer, the pad reader and the controls panel all
// read this one table, so nothing translates keys in front of them.
#include "app/keys/key_bindings.h"
#include "app/keys/key_table.h"

#include <vector>

namespace vantreval {

// `table` with `bindings` in force. `shipped` says which of the table's
// inputs each action starts with; a row whose input is no action's keeps
// it unless the player gave that input to an action. Rows with modifiers
// (Alt+Enter) and the pad's triggers stay as they are.
KeyTable boundKeyTable(const KeyTable& table, const std::vector<Binding>& shipped,
                       const std::vector<Binding>& bindings);

} // namespace vantreval
