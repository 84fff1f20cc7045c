#pragma once
// The pad as the pause and options panels read it: the buttons the key table
// gives the panels, and the left stick.
#include "app/keys/key_table.h"
#include "app/pad/pad_state.h"
#include "hud/hud.h"

#include <optional>

namespace vantreval {

// Nothing present without a pad.
PadNavigation padNavigation(const std::optional<PadState>& pad, const KeyTable& table);

} // namespace vantreval
