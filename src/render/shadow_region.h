#pragma once
// Which texels of the shadow map a box can cover, so that a frame puts back
// only the part of the map its moving casters wrote over. Pure math, no GL.
#include "render/bounds.h"

#include <glm/glm.hpp>

namespace vantreval {

// Texels [x0, x1) x [y0, y1) of a map; empty when either side has none.
struct TexelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    void include(const TexelRect& other);
    // Whether the two share a texel.
    bool overlaps(const TexelRect& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1 && !empty() &&
               !other.empty();
    }
    bool operator==(const TexelRect&) const = default;
};

// The whole of a width x height map.
TexelRect wholeMap(int width, int height);

// Every texel of a width x height map, drawn through `lightSpace` (an
// orthographic projection), that a triangle inside `box` can touch, with a
// texel to spare on each side for the rasteriser's rounding; clamped to the
// map. An empty box, or one wholly outside the map, covers nothing.
TexelRect texelsCovered(const Aabb& box, const glm::mat4& lightSpace, int width, int height);

} // namespace vantreval
