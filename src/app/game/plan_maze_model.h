#pragma once
// A level's maze drawn with the shipped maze's look: the walls and the floor
// built from its plan in pieces of a few cells, which a view that cannot see
// a piece leaves out, each with the shipped maze's textures for it.
#include "level/level_plan.h"
#include "model/model.h"

namespace vantreval {

// `maze` is the shipped maze as loaded; its meshes become the plan's. Needs
// the GL context current.
void useMazeOfPlan(Model& maze, const level::LevelPlan& plan);

} // namespace vantreval
