/*
 * Builds the wall, floor and pit triangles of a maze from the layout's grid of one-metre cells.
 * Caps and floor are merged into rectangles of cells and side faces into runs along grid lines, so
 * a long stretch costs few quads; MeshData then settles the winding. The steps for caps, sides and
 * floor take a Region and add only what belongs to its cells, so the whole map and its separate
 * pieces go through the same code without doubled or lost surfaces. The pit and the ring at its
 * rim do not follow the grid and are added once per maze.
 */
#include "level/maze_geometry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace vantreval::level {
namespace {

// Shared by the pit and the floor ring: with the same count and radius, the pit's top edge meets
// the ring's inner edge vertex for vertex and leaves no cracks.
constexpr int moatSegments = 96; // a multiple of 8, so the square's corners are vertices

// Cells [c0, c1) x [r0, r1) of the map; it may reach one cell past the map.
struct Region {
    int c0, r0, c1, r1;
    bool holds(int c, int r) const { return c >= c0 && c < c1 && r >= r0 && r < r1; }
};

// The map and a margin of one cell: every wall face's cell lies in it.
Region wholeMap(const LevelLayout& layout) {
    return {-1, -1, layout.columns() + 1, layout.rowCount() + 1};
}

// Merged cells of `region` for which `wanted` holds, in map cells.
std::vector<CellRect> mergeCellsIn(const Region& region,
                                   const std::function<bool(int, int)>& wanted) {
    // mergeCells counts from zero, so the region's corner is added on the way into `wanted` and
    // again to the resulting rectangles. A region starting at column -1 asks about map column -1
    // for its local column 0.
    std::vector<CellRect> rects =
        mergeCells(region.c1 - region.c0, region.r1 - region.r0,
                   [&](int c, int r) { return wanted(region.c0 + c, region.r0 + r); });
    for (CellRect& rect : rects) {
        rect.column += region.c0;
        rect.row += region.r0;
    }
    return rects;
}

// Caps are the tops of the walls, one upward quad per merged rectangle. Their texture coordinates
// come from world x and z, so the pattern runs on unbroken across rectangles and pieces.
void addWallCaps(MeshData& walls, const LevelLayout& layout, const Region& region) {
    const float top = layout.wallHeight;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (const CellRect& r :
         mergeCellsIn(region, [&](int c, int row) { return layout.isWall(c, row); })) {
        const glm::vec2 lo = layout.cellCorner(r.column, r.row);
        const glm::vec2 hi =
            lo + glm::vec2(static_cast<float>(r.width), static_cast<float>(r.height));
        const glm::vec3 corners[4] = {
            {lo.x, top, lo.y}, {hi.x, top, lo.y}, {hi.x, top, hi.y}, {lo.x, top, hi.y}};
        glm::vec2 uvs[4];
        for (int i = 0; i < 4; ++i)
            uvs[i] = glm::vec2(corners[i].x, corners[i].z) / layout.textureTile;
        walls.addQuad(corners, uvs, up);
    }
}

// Vertical faces where a wall cell meets a cell that is not a wall, merged along
// each grid line. `alongX` picks faces lying in planes of constant z. A face
// belongs to the cell it looks into; only those of `region`'s cells are added.
void addWallSides(MeshData& walls, const LevelLayout& layout, bool alongX, const Region& region) {
    // Line n is the border between cells n - 1 and n, so a map of n rows has n + 1 lines and the
    // loop below includes its upper bound. The line at the region's far end is visited too, since
    // a face there can look back into the region's last row or column.
    const int lines = alongX ? layout.rowCount() : layout.columns();
    const int cellsPerLine = alongX ? layout.columns() : layout.rowCount();
    const float tile = layout.textureTile;
    const float top = layout.wallHeight;
    const int lineLo = std::max(0, alongX ? region.r0 : region.c0);
    const int lineHi = std::min(lines, alongX ? region.r1 : region.c1);
    const int cellLo = std::max(0, alongX ? region.c0 : region.r0);
    const int cellHi = std::min(cellsPerLine, alongX ? region.c1 : region.r1);
    for (int line = lineLo; line <= lineHi; ++line) {
        // side: +1 when the wall lies before the line (face looks forwards), -1 after it.
        auto faceSide = [&](int cell) {
            const bool before =
                alongX ? layout.isWall(cell, line - 1) : layout.isWall(line - 1, cell);
            const bool after = alongX ? layout.isWall(cell, line) : layout.isWall(line, cell);
            if (before == after) return 0;
            const int facedLine = before ? line : line - 1;
            const bool ours = alongX ? region.holds(cell, facedLine) : region.holds(facedLine, cell);
            return ours ? (before ? 1 : -1) : 0;
        };
        int cell = cellLo;
        while (cell < cellHi) {
            const int side = faceSide(cell);
            if (side == 0) {
                ++cell;
                continue;
            }
            // A run goes on only while the side stays the same: faces looking opposite ways need
            // different normals and cannot share a quad, even when they touch on the same line.
            int end = cell + 1;
            while (end < cellHi && faceSide(end) == side)
                ++end;
            const float a = static_cast<float>(cell), b = static_cast<float>(end);
            glm::vec3 corners[4];
            glm::vec3 normal(0.0f);
            if (alongX) {
                const float z = layout.originZ + static_cast<float>(line);
                const float x0 = layout.originX + a, x1 = layout.originX + b;
                corners[0] = {x0, 0.0f, z}, corners[1] = {x1, 0.0f, z};
                corners[2] = {x1, top, z}, corners[3] = {x0, top, z};
                normal.z = static_cast<float>(side);
            } else {
                const float x = layout.originX + static_cast<float>(line);
                const float z0 = layout.originZ + a, z1 = layout.originZ + b;
                corners[0] = {x, 0.0f, z0}, corners[1] = {x, 0.0f, z1};
                corners[2] = {x, top, z1}, corners[3] = {x, top, z0};
                normal.x = static_cast<float>(side);
            }
            glm::vec2 uvs[4];
            for (int i = 0; i < 4; ++i) {
                // The horizontal coordinate is the one that varies along the face; the other is
                // constant and would smear the texture into streaks.
                const float along = alongX ? corners[i].x : corners[i].z;
                uvs[i] = glm::vec2(along, corners[i].y) / tile;
            }
            walls.addQuad(corners, uvs, normal);
            cell = end;
        }
    }
}

} // namespace

// Scans row by row and, at the first free cell, widens to the right as far as it can, then grows
// downwards. With 3 x 2 cells, all wanted but (2, 1), the first rectangle is {0, 0, 3, 1}, because
// row 1 is not free over the full width, and the second is {0, 1, 2, 1}. `wanted` is asked
// repeatedly about the same cell, so its answer must not change during the call.
std::vector<CellRect> mergeCells(int columns, int rows,
                                 const std::function<bool(int, int)>& wanted) {
    // Marks cells already covered, so rectangles never overlap and no surface is drawn twice.
    std::vector<bool> used(static_cast<std::size_t>(columns) * rows, false);
    auto free = [&](int c, int r) {
        return wanted(c, r) && !used[static_cast<std::size_t>(r) * columns + c];
    };
    std::vector<CellRect> rects;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!free(c, r)) continue;
            int width = 1;
            while (c + width < columns && free(c + width, r))
                ++width;
            int height = 1;
            // A further row is taken only if it is free across the whole width; a partly free row
            // ends the growth and is left for later rectangles.
            for (bool grow = true; grow && r + height < rows;) {
                for (int k = 0; k < width && grow; ++k)
                    grow = free(c + k, r + height);
                if (grow) ++height;
            }
            for (int dr = 0; dr < height; ++dr)
                for (int k = 0; k < width; ++k)
                    used[static_cast<std::size_t>(r + dr) * columns + c + k] = true;
            rects.push_back({c, r, width, height});
        }
    }
    return rects;
}

// Each segment joins a piece of the circle to the piece of the square seen under the same angle.
// `half` must exceed `inner`, or the circle would reach past the square's sides.
void addSquareRing(MeshData& mesh, float inner, float half, float y, int segments, float uvTile) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        unsigned v[4];
        for (int k = 0; k < 2; ++k) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(i + k) / static_cast<float>(segments);
            const glm::vec2 d(std::cos(angle), std::sin(angle));
            const glm::vec2 onCircle = d * inner;
            // Dividing by the larger component pushes the direction out to the square's edge: at
            // 45 degrees both are about 0.707, giving (half, half). The divisor cannot be zero, as
            // d has unit length.
            const glm::vec2 onSquare = d * (half / std::max(std::abs(d.x), std::abs(d.y)));
            v[k * 2] = mesh.addVertex({onCircle.x, y, onCircle.y}, up, onCircle / uvTile);
            v[k * 2 + 1] = mesh.addVertex({onSquare.x, y, onSquare.y}, up, onSquare / uvTile);
        }
        mesh.addTriangle(v[0], v[1], v[3], up);
        mesh.addTriangle(v[0], v[3], v[2], up);
    }
}

namespace {

MazeMeshes namedMeshes() {
    MazeMeshes out;
    out.walls.name = "walls";
    out.walls.material = "maze_wall";
    out.floor.name = "floor";
    out.floor.material = "maze_floor";
    return out;
}

// The cylinder stands on y = -pitDepth and ends at y = 0, level with the floor. Its normals point
// inwards because it is seen from inside, and it has no caps, so the hole stays open.
void addPit(MeshData& walls, const LevelLayout& layout) {
    CylinderShape pit;
    pit.centre = {0.0f, -layout.pitDepth, 0.0f};
    pit.radius = layout.moatOuterRadius;
    pit.height = layout.pitDepth;
    pit.segments = moatSegments;
    pit.inward = true;
    pit.uvScale = layout.textureTile;
    addCylinder(walls, pit);
}

// Floor: merged cells everywhere but the centre square, which is a ring
// around the moat's hole.
void addFloorCells(MeshData& floor, const LevelLayout& layout, const Region& region) {
    const float half = layout.centreSquareHalf();
    // A cell is left to the ring only when it lies wholly inside the square. With a half of 6, the
    // cell starting at x = 5 ends at 6 and is left out here, while the one starting at 6 is kept.
    auto inCentre = [&](int c, int r) {
        const glm::vec2 lo = layout.cellCorner(c, r);
        return lo.x >= -half && lo.x + 1.0f <= half && lo.y >= -half && lo.y + 1.0f <= half;
    };
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (const CellRect& r : mergeCellsIn(region, [&](int c, int row) {
             return layout.isFloor(c, row) && !inCentre(c, row);
         })) {
        const glm::vec2 lo = layout.cellCorner(r.column, r.row);
        const glm::vec2 hi =
            lo + glm::vec2(static_cast<float>(r.width), static_cast<float>(r.height));
        const glm::vec3 corners[4] = {
            {lo.x, 0.0f, lo.y}, {hi.x, 0.0f, lo.y}, {hi.x, 0.0f, hi.y}, {lo.x, 0.0f, hi.y}};
        glm::vec2 uvs[4];
        for (int i = 0; i < 4; ++i)
            uvs[i] = glm::vec2(corners[i].x, corners[i].z) / layout.textureTile;
        floor.addQuad(corners, uvs, up);
    }
}

void addCentreRing(MeshData& floor, const LevelLayout& layout) {
    addSquareRing(floor, layout.moatOuterRadius, layout.centreSquareHalf(), 0.0f, moatSegments,
                  layout.textureTile);
}

} // namespace

MazeMeshes buildMazeMeshes(const LevelLayout& layout) {
    MazeMeshes out = namedMeshes();
    const Region all = wholeMap(layout);
    addWallCaps(out.walls, layout, all);
    addWallSides(out.walls, layout, true, all);
    addWallSides(out.walls, layout, false, all);
    addPit(out.walls, layout);
    addFloorCells(out.floor, layout, all);
    addCentreRing(out.floor, layout);
    return out;
}

std::vector<MazeMeshes> buildMazePieces(const LevelLayout& layout, int pieceCells) {
    std::vector<MazeMeshes> pieces;
    const Region all = wholeMap(layout);
    // At least 1, as a step of zero would keep the loops from ever ending. Pieces start at the
    // margin: 20 columns in steps of 8 give [-1, 7), [7, 15) and [15, 21), the last one cut short
    // by the map's edge.
    const int step = std::max(1, pieceCells);
    for (int r = all.r0; r < all.r1; r += step) {
        for (int c = all.c0; c < all.c1; c += step) {
            const Region region{c, r, std::min(all.c1, c + step), std::min(all.r1, r + step)};
            MazeMeshes piece = namedMeshes();
            addWallCaps(piece.walls, layout, region);
            addWallSides(piece.walls, layout, true, region);
            addWallSides(piece.walls, layout, false, region);
            addFloorCells(piece.floor, layout, region);
            if (!piece.walls.indices.empty() || !piece.floor.indices.empty())
                pieces.push_back(std::move(piece));
        }
    }
    MazeMeshes centre = namedMeshes();
    addPit(centre.walls, layout);
    addCentreRing(centre.floor, layout);
    pieces.push_back(std::move(centre));
    return pieces;
}

} // namespace vantreval::level
