#pragma once
// The region a projection sees, as six planes taken from its matrix, and the
// test that tells whether a box can put any pixel inside it. Pure math, no GL.
#include "render/bounds.h"

#include <glm/glm.hpp>

#include <array>

namespace vantreval {

struct ViewFrustum {
    // Left, right, bottom, top, near, far. A point p is on the inner side of
    // plane (n, d) when dot(n, p) + d >= 0.
    std::array<glm::vec4, 6> planes{};
};

// The clip volume of `clipFromWorld` (projection times view, perspective or
// orthographic) in world space: -w <= x, y, z <= w.
ViewFrustum frustumOf(const glm::mat4& clipFromWorld);

// False only when the whole box lies outside one of the planes, so nothing of
// it can be drawn; a box that straddles a plane counts as inside. An empty
// box is outside.
bool touches(const ViewFrustum& frustum, const Aabb& box);

// The point a perspective `clipFromWorld` looks from.
glm::vec3 eyeOf(const glm::mat4& clipFromWorld);

// How far from `eye` the near plane of `clipFromWorld` reaches (to its
// farthest corner): a surface nearer than that may be cut open by it.
float nearPlaneReach(const glm::mat4& clipFromWorld, const glm::vec3& eye);

} // namespace vantreval
