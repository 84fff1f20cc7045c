#pragma once
// One level as the game plays it: the maze's layout, the keys with where they
// are drawn and picked up and whether each counts, the goal, the player's
// start and how many keys win. A run reads its level from this value alone,
// so the shipped maze and any other are played by the same code.
#include "level/level_facts.h"
#include "level/level_layout.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval::level {

struct KeyPlace {
    glm::vec3 position{0.0f}; // where it is drawn
    Zone zone{};              // where the capsule centre picks it up
    bool counts = true;       // a decoy vanishes when taken but does not count

    bool operator==(const KeyPlace&) const = default;
};

struct LevelPlan {
    LevelLayout layout;
    std::vector<KeyPlace> keys; // in the order the game numbers them
    Zone goal = goalZone;
    double goalMinY = level::goalMinY;
    double goalMaxY = level::goalMaxY;
    glm::vec3 start = startPosition; // the capsule centre at the start and after a fall
    int keysToWin = level::keysToWin;

    std::size_t keyCount() const { return keys.size(); }
    bool operator==(const LevelPlan&) const = default;
};

// Where the capsule centre picks up a key at `position`: a strip in front of
// it (from 1.7 to 0.2 below it in z), `halfWidth` either side in x.
Zone pickUpZone(const glm::vec3& position, double halfWidth);
// The strips' half widths: a decoy's is a little wider.
inline constexpr double keyZoneHalfWidth = 0.5;
inline constexpr double decoyZoneHalfWidth = 0.55;

struct PlanParseResult {
    std::optional<LevelPlan> plan;
    std::string error; // "line N: what is wrong" when plan is empty
};

// A level file: the layout's settings and map, and the plan's own lines
// ("key = x y z [decoy]", one a key in order, "keys_to_win = N",
// "start = x y z"). See src/level/data/original.level.
PlanParseResult parseLevelPlan(std::string_view text);

// The maze the game ships, built into the program; the same value every call.
const LevelPlan& shippedLevel();
// The same, for those who hold their level by a shared pointer (a run).
std::shared_ptr<const LevelPlan> shippedLevelShared();
// Its file's text, for tools that write it out or show it.
std::string_view shippedLevelText();

} // namespace vantreval::level
