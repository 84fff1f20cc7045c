#pragma once
// The key table as the player has bound it: the rows of each rebindable
// action carry the player's keys and pad buttons in place of the shipped
// ones. The keyboard gatherer, the pad reader and the controls panel all
// read this one table, so nothing translates keys in front of them.
#include "app/keys/key_bindings.h"
#include "app/keys/key_table.h"

#include <vector>

namespace vantreval {

// A row the bindings can change: a key without a modifier or a pad button
// (not a trigger) that acts in the game. Alt+Enter, the triggers and the
// panels' pad buttons stay as the table has them.
bool rebindable(const KeyBinding& row);

// The binding's form of a row's input.
BoundInput boundInput(const InputCode& input);

// The inputs of `table`'s rebindable rows for `action`, in the table's order.
std::vector<BoundInput> rebindableInputs(const KeyTable& table, const Action& action);

// `table` with `bindings` in force. `shipped` says which of the table's
// inputs each action starts with; a row whose input is no action's keeps
// it unless the player gave that input to an action. Rows with modifiers
// (Alt+Enter) and the pad's triggers stay as they are.
KeyTable boundKeyTable(const KeyTable& table, const std::vector<Binding>& shipped,
                       const std::vector<Binding>& bindings);

} // namespace vantreval
