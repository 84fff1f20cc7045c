#pragma once
// The options panel: pages for the display, the controls and the sound, each with Apply,
// Reset to defaults and Back. Drawn inside the HUD's ImGui frame from a read
// only view of the settings; the player's edits stay in `state` and what the
// player asks for comes back as data.
#include "app/options/options_panel_state.h"

namespace vantreval {

OptionsRequest drawOptionsPanel(const OptionsView& view, OptionsPanelState& state, int windowWidth,
                                int windowHeight);

} // namespace vantreval
