/*
 * Reads a whole level in one pass by giving parseLevelLayout a callback for the lines about keys,
 * the start and the win count. The callback fills the plan while the layout is built apart and
 * moved in afterwards. What depends on several lines together is checked last, when their order no
 * longer matters.
 */
#include "level/level_plan.h"

#include <sstream>

namespace vantreval::level {
namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// Looks at the first three words only; the callers judge how many there may be. On failure the
// point may be partly written.
bool readPoint(const std::vector<std::string>& w, glm::vec3& point) {
    return w.size() >= 3 && parseLevelNumber(w[0], point.x) && parseLevelNumber(w[1], point.y) &&
           parseLevelNumber(w[2], point.z);
}

} // namespace

// A key at z = 10 is picked up from z = 8.3 to 9.8. Its height plays no part.
Zone pickUpZone(const glm::vec3& position, double halfWidth) {
    const double x = position.x, z = position.z;
    return {x - halfWidth, x + halfWidth, z - 1.7, z - 0.2};
}

PlanParseResult parseLevelPlan(std::string_view text) {
    LevelPlan plan;
    bool startGiven = false;
    const auto extra = [&](const std::string& name, const std::string& value) -> std::string {
        const std::vector<std::string> w = words(value);
        if (name == "key") {
            KeyPlace key;
            if (!readPoint(w, key.position) || w.size() > 4 || (w.size() == 4 && w[3] != "decoy"))
                return "expected 'key = x y z' or 'key = x y z decoy'";
            // The test above let through three words, or four ending in "decoy", so the count
            // alone tells them apart.
            key.counts = w.size() == 3;
            key.zone =
                pickUpZone(key.position, key.counts ? keyZoneHalfWidth : decoyZoneHalfWidth);
            plan.keys.push_back(key);
            return {};
        }
        if (name == "start") {
            if (!readPoint(w, plan.start) || w.size() != 3) return "expected 'start = x y z'";
            startGiven = true;
            return {};
        }
        if (name == "keys_to_win") {
            float count = 0.0f;
            // A whole number survives the trip through int unchanged: 3 stays 3, while 2.5 becomes
            // 2 and is refused.
            if (w.size() != 1 || !parseLevelNumber(w[0], count) || count < 1.0f ||
                count != static_cast<float>(static_cast<int>(count)))
                return "keys_to_win must be a whole number of at least 1";
            plan.keysToWin = static_cast<int>(count);
            return {};
        }
        return "unknown setting '" + name + "'";
    };
    LayoutParseResult layout = parseLevelLayout(text, extra);
    if (!layout.layout) return {std::nullopt, layout.error};
    plan.layout = std::move(*layout.layout);
    // The plan has a default start, but a file must still give its own.
    if (!startGiven) return {std::nullopt, "no 'start = x y z' line"};
    std::size_t counting = 0;
    for (const KeyPlace& key : plan.keys)
        counting += key.counts ? 1 : 0;
    if (counting < static_cast<std::size_t>(plan.keysToWin))
        return {std::nullopt, "fewer counting keys than keys_to_win"};
    return {std::move(plan), {}};
}

} // namespace vantreval::level
