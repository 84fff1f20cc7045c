#pragma once
// The small props, built in their own model coordinates exactly as the game
// draws them: the diamond (drawn at the identity, spinning about y, high over
// the island) and the key (centred on its origin, drawn at each key position).
#include "assetgen/geometry/mesh_data.h"

namespace assetgen {

// A brilliant-cut gem floating with its girdle at `girdleY`.
MeshData buildDiamond(float girdleY, float girdleRadius);

// A golden key about 0.6 long along x: a ring bow, a round shaft and a toothed
// bit, its flat side facing z. Centred on the origin.
MeshData buildKey();

} // namespace assetgen
