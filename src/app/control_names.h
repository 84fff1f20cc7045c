#pragma once
// The controls panel's lines, with keys named as the player's keyboard
// layout names them.
#include "hud/overlay_panels.h"

#include <functional>
#include <string>
#include <vector>

namespace vantreval {

// The name of `key` in the layout, or `fallback` for a key without one
// (function keys, Space, arrows...); `layoutName` answers for one key ("" when
// the layout has no name for it).
std::string keyLabel(int key, const char* fallback,
                     const std::function<std::string(int key)>& layoutName);

// The lines of the panel; with the pad's controls when a pad is connected.
std::vector<ControlLine> controlLines(bool padConnected,
                                      const std::function<std::string(int key)>& layoutName);
// The same with GLFW's names for the current layout.
std::vector<ControlLine> controlLines(bool padConnected);

} // namespace vantreval
