/*
 * Builds boxes by growing them point by point: a default box starts inverted, so the first
 * included point becomes both its corners.
 */
#include "model/bounds.h"

namespace vantreval {

void Aabb::include(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Aabb boundsOf(const std::vector<Vertex>& vertices) {
    Aabb box;
    for (const Vertex& vertex : vertices)
        box.include(vertex.position);
    return box;
}

Aabb transformed(const Aabb& box, const glm::mat4& matrix) {
    // Moving the inverted limits of an empty box could yield a huge box that no longer counts as
    // empty.
    if (box.empty()) return box;
    Aabb result;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit picks one axis: corner 5, binary 101, takes max.x, min.y and max.z.
        const glm::vec3 point((corner & 1) ? box.max.x : box.min.x,
                              (corner & 2) ? box.max.y : box.min.y,
                              (corner & 4) ? box.max.z : box.min.z);
        result.include(glm::vec3(matrix * glm::vec4(point, 1.0f)));
    }
    return result;
}

} // namespace vantreval
