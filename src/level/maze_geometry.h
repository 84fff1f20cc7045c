#pragma once
// Turns the level layout into the maze model's meshes: walls with caps and the
// pit around the moat (material "maze_wall"), and the floor with the moat's
// hole (material "maze_floor"). Texture coordinates are world metres divided
// by the layout's texture tile, so nothing is stretched.
#include "level/level_layout.h"
#include "level/mesh_data.h"

#include <functional>
#include <vector>

namespace vantreval::level {

struct MazeMeshes {
    MeshData walls;
    MeshData floor;
};

MazeMeshes buildMazeMeshes(const LevelLayout& layout);

// The same surfaces in pieces of `pieceCells` x `pieceCells` cells of the map
// (with a margin of one cell around it), so that a view can leave out the
// pieces it cannot see: caps and floor go with their cell, a wall's face with
// the cell it looks into. The pit and the ring around the moat come last, as
// a piece of their own. Pieces with nothing in them are left out.
std::vector<MazeMeshes> buildMazePieces(const LevelLayout& layout, int pieceCells);

// Rectangles of cells (column, row, width, height) that together cover exactly
// the cells for which `wanted` holds, merged greedily row by row.
struct CellRect {
    int column, row, width, height;
};
std::vector<CellRect> mergeCells(int columns, int rows,
                                 const std::function<bool(int, int)>& wanted);

// The ground between the moat's edge (radius `inner`) and the square |x|, |z| <= half,
// at height y: a flat ring, triangulated radially.
void addSquareRing(MeshData& mesh, float inner, float half, float y, int segments, float uvTile);

} // namespace vantreval::level
