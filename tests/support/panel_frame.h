#pragma once
// A panel's frames as a test drives them: drawn over a plain background
// inside the HUD's ImGui frame, with what the pad reads during each.
#include "hud/hud.h"

#include <utility>

namespace vantreval::testing {

// A pad connected with `button` held; at rest.
PadNavigation padWith(bool PadNavigation::*button);
PadNavigation padAtRest();

void clearPanelBackground();

// One frame; returns what `draw` (the panel's own call) returned.
template <class Draw>
auto panelFrame(Hud& hud, PadNavigation pad, Draw&& draw) {
    hud.setPadNavigation([pad] { return pad; });
    clearPanelBackground();
    hud.beginFrame();
    auto result = std::forward<Draw>(draw)();
    hud.render();
    return result;
}

} // namespace vantreval::testing
