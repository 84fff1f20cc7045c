#pragma once
// A maze to play as one value: which maze it is and its level's plan, and
// the level's collision built for a run of it, from the shipped files for
// the original maze and from the plan for a generated one.
#include "run/headless_level.h"
#include "level/level_plan.h"
#include "level/maze_choice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vantreval {

class DebugStream;

struct MazeLevel {
    level::MazeChoice choice = level::originalMaze();
    std::shared_ptr<const level::LevelPlan> plan = level::shippedLevelShared();
};

// The level of `choice`; nothing when a generated maze cannot be made (the
// generator of another version, or a seed that gives none).
std::optional<MazeLevel> makeMazeLevel(const level::MazeChoice& choice);

// A fresh scene of `plan`'s level with the player at its start, as
// buildHeadlessLevel: the shipped level from its files, any other from its
// plan.
std::optional<HeadlessLevel>
buildRunLevel(const level::LevelPlan& plan,
              const std::function<std::string(const std::string&)>& findFile, std::string& error,
              DebugStream* debug = nullptr, bool report = false);

// The plan's level as a level file, hashed: two plans that build the same
// maze hash alike.
std::uint64_t levelPlanHash(const level::LevelPlan& plan);

} // namespace vantreval
