#pragma once
// The key table's bindings as the controls page lists them, in the player's
// language.
#include "app/keys/key_bindings.h"
#include "app/options/options_panel_state.h"

#include <vector>

namespace vantreval {

std::vector<BindingLine> bindingLines(const std::vector<Binding>& bindings);

} // namespace vantreval
