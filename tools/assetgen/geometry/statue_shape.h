#pragma once
// The statue by the moat: a hooded guardian resting both hands on a sword,
// standing on a plinth. Modelled as a signed distance field in metres (y up,
// facing +z) and meshed; the model file stores it Z-up, facing -x, at 40 units
// per metre, as the game draws it through S(0.025) and a turn about x.
#include "assetgen/geometry/mesh_data.h"

namespace assetgen {

// Signed distance (metres) of a point in the figure's own frame.
float statueDistance(const glm::vec3& p);

// The mesh in model coordinates; `cell` is the sampling step in metres.
MeshData buildStatue(float cell);

// Figure frame (metres, y up, facing +z) to model coordinates.
glm::mat4 statueModelFromFigure();

} // namespace assetgen
