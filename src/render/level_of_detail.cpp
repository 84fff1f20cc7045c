#include "render/level_of_detail.h"

#include <limits>

namespace vantreval {

float pixelsPerUnitAt(const glm::mat4& viewProj, const glm::vec3& point, int viewHeight) {
    // Row 1 of projection times view is the projection's y scale times the
    // view's unit up row; row 3 is the depth along the view (w).
    const glm::vec3 yRow(viewProj[0][1], viewProj[1][1], viewProj[2][1]);
    const glm::vec3 wRow(viewProj[0][3], viewProj[1][3], viewProj[2][3]);
    const float w = glm::dot(wRow, point) + viewProj[3][3];
    constexpr float nearest = 1e-4f;
    if (w <= nearest) return std::numeric_limits<float>::infinity();
    return glm::length(yRow) / w * 0.5f * static_cast<float>(viewHeight);
}

glm::vec3 nearestCorner(const glm::mat4& viewProj, const Aabb& box) {
    const glm::vec3 wRow(viewProj[0][3], viewProj[1][3], viewProj[2][3]);
    // Per axis, the side the view's depth grows away from.
    return {wRow.x >= 0.0f ? box.min.x : box.max.x, wRow.y >= 0.0f ? box.min.y : box.max.y,
            wRow.z >= 0.0f ? box.min.z : box.max.z};
}

int detailLevel(std::span<const float> cells, float pixelsPerUnit, float maxPixels) {
    int chosen = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] * pixelsPerUnit <= maxPixels) chosen = static_cast<int>(i);
    return chosen;
}

} // namespace vantreval
