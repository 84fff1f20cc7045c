#pragma once
// A level's collision built from its plan alone, with no model file: the
// maze's walls and floor, the island, the ground with the moat's hole and the
// bridge, made by the same code that makes the shipped level's models, in the
// order the shipped level's scene holds them. For levels that ship no files.
#include "run/headless_level.h"
#include "level/level_plan.h"

namespace vantreval {

class DebugStream;

// `report` says how each mesh went on the console, as the game's start does.
HeadlessLevel buildLevelFromPlan(const level::LevelPlan& plan, DebugStream* debug = nullptr,
                                 bool report = false);

} // namespace vantreval
