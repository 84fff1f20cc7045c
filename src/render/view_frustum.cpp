#include "render/view_frustum.h"

#include <algorithm>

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

glm::vec3 eyeOf(const glm::mat4& clipFromWorld) {
    // Every clip point with x = y = w = 0 comes from the eye.
    const glm::vec4 eye = glm::inverse(clipFromWorld) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    return glm::vec3(eye) / eye.w;
}

float nearPlaneReach(const glm::mat4& clipFromWorld, const glm::vec3& eye) {
    const glm::mat4 worldFromClip = glm::inverse(clipFromWorld);
    float reach = 0.0f;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const glm::vec4 corner = worldFromClip * glm::vec4(x, y, -1.0f, 1.0f);
            reach = std::max(reach, glm::length(glm::vec3(corner) / corner.w - eye));
        }
    return reach;
}

} // namespace vantreval
