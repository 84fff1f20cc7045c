#pragma once
// The generator builds every model as the game's own CPU mesh type.
#include "level/mesh_data.h"

namespace assetgen {
using vantreval::level::addBox;
using vantreval::level::addCylinder;
using vantreval::level::CylinderShape;
using vantreval::level::MeshData;
} // namespace assetgen
