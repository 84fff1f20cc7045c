/*
 * Lays shapes over a float image, one paint call per layer, so the order of calls decides what is
 * on top. Shapes are distance functions, which the helpers below supply and callers can join with
 * min or cut with max. The distance also gives the soft edge.
 */
#include "assetgen/pictures/canvas.h"

#include <algorithm>

namespace assetgen {

Canvas::Canvas(int width, int height, const glm::vec4& background) : image_(width, height) {
    std::fill(image_.pixels.begin(), image_.pixels.end(), background);
}

void Canvas::paint(const std::function<float(glm::vec2)>& distance,
                   const std::function<glm::vec4(glm::vec2)>& colour, float opacity) {
    image_.fill([&](int x, int y) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const glm::vec4 below = image_.at(x, y);
        // The edge is one pixel wide: distance -0.5 is fully covered, 0 is half, and 0.5 is not
        // painted.
        const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
        if (coverage <= 0.0f) return below;
        const glm::vec4 c = colour(p);
        const float a = coverage * opacity * c.a;
        // "Over" compositing with straight alpha.
        const float outA = a + below.a * (1.0f - a);
        const glm::vec3 rgb =
            outA > 0.0f ? (glm::vec3(c) * a + glm::vec3(below) * below.a * (1.0f - a)) / outA
                        : glm::vec3(0.0f);
        return glm::vec4(rgb, outA);
    });
}

float circleDistance(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float ellipseDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // Scaled-circle approximation, good enough for soft painted shapes.
    const glm::vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    return (k - 1.0f) * std::min(radii.x, radii.y);
}

float boxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding) {
    // The rounding is taken off inside `half`, so the box keeps its outer size.
    const glm::vec2 q = glm::abs(p - centre) - half + rounding;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps. The ends must differ, as their squared distance is
    // the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}

} // namespace assetgen
