#pragma once
// Which of a mesh's levels of detail a view needs: the coarsest whose
// sampling step still covers no more than a couple of pixels where the mesh
// stands. Tied to the view's pixels, so a smaller render scale draws fewer
// vertices too. Pure math, no GL.
#include "render/bounds.h"

#include <glm/glm.hpp>

#include <span>

namespace vantreval {

// Pixels one world unit covers at `point` on a view `viewHeight` pixels tall
// seen through `viewProj` (a perspective projection times a rigid view).
// Infinite at or behind the camera's plane.
float pixelsPerUnitAt(const glm::mat4& viewProj, const glm::vec3& point, int viewHeight);

// The point of `box` nearest to the camera's plane along the view: its
// detail decides the whole mesh's.
glm::vec3 nearestCorner(const glm::mat4& viewProj, const Aabb& box);

// Index into `cells` (sampling steps in world units, finest first) of the
// coarsest level whose step spans at most `maxPixels` at `pixelsPerUnit`;
// 0 when none does.
int detailLevel(std::span<const float> cells, float pixelsPerUnit, float maxPixels);

} // namespace vantreval
