#pragma once
// Whether a level is fair to play, as one list: the maze is closed, its
// corridors leave the capsule room, the square around the moat is open floor,
// the start and every key stand where their markers are and can be reached on
// foot, and the goal is reached over the bridge and in no other way. The
// shipped maze passes it, and every generated one must.
#include "level/level_plan.h"

#include <string>
#include <vector>

namespace vantreval::level {

// One line for each rule the level breaks; empty when it is fair.
std::vector<std::string> levelRuleViolations(const LevelPlan& plan);

} // namespace vantreval::level
