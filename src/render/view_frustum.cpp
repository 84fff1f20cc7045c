#include "render/view_frustum.h"

namespace vantreval {

ViewFrustum frustumOf(const glm::mat4& m) {
    // Rows of the matrix (glm stores columns): clip = row_i . p.
    const glm::vec4 x(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 y(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 z(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    return ViewFrustum{{w + x, w - x, w + y, w - y, w + z, w - z}};
}

bool touches(const ViewFrustum& frustum, const Aabb& box) {
    if (box.empty()) return false;
    for (const glm::vec4& plane : frustum.planes) {
        // The corner furthest along the plane's normal: if even that one is
        // outside, the whole box is.
        const glm::vec3 corner(plane.x >= 0.0f ? box.max.x : box.min.x,
                               plane.y >= 0.0f ? box.max.y : box.min.y,
                               plane.z >= 0.0f ? box.max.z : box.min.z);
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

} // namespace vantreval
