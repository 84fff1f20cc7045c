/*
 * Maps a box to the half-open rectangle of shadow-map texels it may touch, and merges such
 * rectangles. texelsCovered projects, pads and clamps one box; include grows a running rectangle
 * by another.
 */
#include "render/shadow_region.h"

#include <algorithm>
#include <cmath>

namespace vantreval {

void TexelRect::include(const TexelRect& other) {
    if (other.empty()) return;
    // An empty rectangle's corners carry no position: merging with a default one by min would drag
    // x0 and y0 to 0.
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

TexelRect wholeMap(int width, int height) {
    return {0, 0, std::max(0, width), std::max(0, height)};
}

TexelRect texelsCovered(const Aabb& box, const glm::mat4& lightSpace, int width, int height) {
    if (box.empty() || width <= 0 || height <= 0) return {};
    // The box's corners in light space, then in texels (0 at the map's edge).
    const Aabb inLight = transformed(box, lightSpace);
    // Clip -1..1 becomes 0..size: at width 1024, clip -0.5..0.5 gives 256..768, padded to
    // 255..769.
    const auto texel = [](float clip, int size) {
        return (static_cast<double>(clip) * 0.5 + 0.5) * size;
    };
    constexpr int spare = 1;
    const double left = std::floor(texel(inLight.min.x, width)) - spare;
    const double bottom = std::floor(texel(inLight.min.y, height)) - spare;
    const double right = std::ceil(texel(inLight.max.x, width)) + spare;
    const double top = std::ceil(texel(inLight.max.y, height)) + spare;
    // Clamped while still double, since converting a value beyond int's range is undefined.
    const auto clampTo = [](double v, int size) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size)));
    };
    TexelRect rect{clampTo(left, width), clampTo(bottom, height), clampTo(right, width),
                   clampTo(top, height)};
    if (rect.empty()) return {};
    return rect;
}

} // namespace vantreval
