#pragma once
// How large the HUD, the panels and the screen text are drawn: the figure the
// player set (`ui_scale`), or else the monitor's content scale (on X11 it
// comes from Xft.dpi), kept within a range where the panels still fit.
#include <iosfwd>
#include <optional>
#include <string>

namespace vantreval {

inline constexpr float smallestInterfaceScale = 0.75f;
inline constexpr float largestInterfaceScale = 3.0f;

// The automatic scale is rounded to quarter steps, so that a monitor that
// reports 1.04 draws exactly as at 1.
// The high-contrast HUD draws the interface a quarter larger again (up to the
// largest scale).
inline constexpr float highContrastTextGrowth = 1.25f;
float interfaceScale(std::optional<float> setting, float contentScale, bool highContrast = false);

// The `ui_scale` value: none for "auto", for nothing, or for a value that is
// no figure in the range (reported on one line to `messages`).
std::optional<float> readInterfaceScaleSetting(const std::string& text, std::ostream& messages);

} // namespace vantreval
