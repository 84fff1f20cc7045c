#pragma once
// Which cells of a level's map an eye below the walls' tops can see any part
// of. Seen from above, every wall cell hides whatever lies behind it at any
// height up to its top, so the question is a 2D one on the grid: a cell is
// hidden when the walls nearer the eye cover all the directions to it. The
// answer errs on the side of seen (a cell seen only along a wall's face or
// through a corner where two walls touch counts as seen), never the other way.
#include "level/level_layout.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace vantreval::level {

class CellSight {
public:
    // Sees from `eye` (world x, z). The map and a margin of one cell around
    // it are looked at (until the first look, nothing is seen); the eye may
    // stand anywhere, in a wall too. A wall
    // that comes nearer the eye than `clearance` hides nothing: the view's
    // near plane may cut it open.
    void look(const LevelLayout& layout, glm::vec2 eye, float clearance);
    // Every cell counts as seen (an eye above the walls or below the floor).
    void seeAll();

    bool seen(int column, int row) const;
    // Whether any cell whose square touches the rectangle [lo, hi] (world x,
    // z; its edges count) is seen.
    bool anySeenTouching(glm::vec2 lo, glm::vec2 hi) const;

private:
    int index(int column, int row) const;

    glm::vec2 origin_{0.0f};
    int columns_ = 0, rows_ = 0;
    bool all_ = false;
    std::vector<std::uint8_t> seen_; // (columns + 2) x (rows + 2), the margin included
};

// Whether cell culling may be used for an eye at height `eyeY`: only below
// the walls' tops and above the floor can the walls hide what is behind them.
bool wallsHideFrom(const LevelLayout& layout, float eyeY);

} // namespace vantreval::level
