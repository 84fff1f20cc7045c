#pragma once
// The pieces around the goal, built from the layout's centre settings: the
// ground plane, the island, the bridge and the lava. Positions are in world
// coordinates as the pieces end up in the level; the lava is drawn through a
// scale and shift, so lavaModelSpace() gives the coordinates to store.
#include "level/mesh_data.h"
#include "level/level_layout.h"

namespace vantreval::level {

// The ground plane, `halfSize` metres each way from the origin at y = 0, with
// the moat's hole; uvs in metres / uvTile.
MeshData buildGroundPlane(const LevelLayout& layout, float halfSize, float uvTile);

// The island: a column from below the pit's floor up to islandTop, with its top.
MeshData buildIsland(const LevelLayout& layout);

// The bridge: a deck from the island over the moat onto the floor, with
// stringers below and rails outside the walking width.
struct BridgeMeshes {
    MeshData deck;  // the walked-on planks
    MeshData frame; // stringers, posts and rails
};
BridgeMeshes buildBridge(const LevelLayout& layout);

// Where the bridge's rails and posts stand, in bridge coordinates: across the
// deck at +-side (each half `halfThickness` thick), along it from `alongMin`
// to `alongMax`, up to `top`.
struct BridgeRails {
    float side, halfThickness, alongMin, alongMax, top;
};
BridgeRails bridgeRails(const LevelLayout& layout);

// The glowing surface in the pit, rippled, in world coordinates.
MeshData buildLavaSurface(const LevelLayout& layout);

// The game draws the lava with S(0.45) * T(0, 0, -2.5); this undoes that.
glm::mat4 lavaModelFromWorld();

} // namespace vantreval::level
