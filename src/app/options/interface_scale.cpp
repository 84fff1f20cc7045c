/*
 * Settles the interface scale from the player's figure or the monitor's, and reads that figure
 * from its text. A missing setting means automatic in both functions, so the reader's result can
 * go straight into interfaceScale.
 */
#include "app/options/interface_scale.h"

#include "framework/checked_settings.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace vantreval {

float interfaceScale(std::optional<float> setting, float contentScale, bool highContrast) {
    // Just the monitor's figure is rounded: 1.6 becomes 6.4 quarters, then 6, giving 1.5. A figure
    // that is not finite counts as 1.
    const float wanted = setting                       ? *setting
                         : std::isfinite(contentScale) ? std::round(contentScale * 4.0f) / 4.0f
                                                       : 1.0f;
    const float scale = std::clamp(wanted, smallestInterfaceScale, largestInterfaceScale);
    // Limited again after the growth: 2.5 would become 3.125 and is held at 3.
    return highContrast ? std::min(scale * highContrastTextGrowth, largestInterfaceScale) : scale;
}

std::optional<float> readInterfaceScaleSetting(const std::string& text, std::ostream& messages) {
    if (text.empty() || text == "auto") return std::nullopt;
    const std::optional<float> figure = parseSettingReal(text);
    if (figure && *figure >= smallestInterfaceScale && *figure <= largestInterfaceScale)
        return figure;
    messages << "Window settings: ui_scale = " << text << " is not auto or a figure from "
             << formatSettingReal(smallestInterfaceScale) << " to "
             << formatSettingReal(largestInterfaceScale) << "; using auto" << std::endl;
    return std::nullopt;
}

} // namespace vantreval
