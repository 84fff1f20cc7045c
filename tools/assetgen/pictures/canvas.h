#pragma once
// A tiny vector painter for the HUD pictures: shapes given as signed distance
// functions (in pixels, negative inside) are laid over each other with
// anti-aliased edges. Colours are display values, stored as they are.
#include "assetgen/textures/image.h"

#include <functional>

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height, const glm::vec4& background);

    // Paints `colour(p)` where `distance(p)` < 0 (p in pixels, y down), with
    // `opacity` times the shape's coverage.
    void paint(const std::function<float(glm::vec2)>& distance,
               const std::function<glm::vec4(glm::vec2)>& colour, float opacity = 1.0f);
    void paint(const std::function<float(glm::vec2)>& distance, const glm::vec4& colour,
               float opacity = 1.0f) {
        paint(
            distance, [colour](glm::vec2) { return colour; }, opacity);
    }

    const FloatImage& image() const { return image_; }

private:
    FloatImage image_;
};

// Distance helpers (pixels).
float circleDistance(glm::vec2 p, glm::vec2 centre, float radius);
float ellipseDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
float boxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding = 0.0f);
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);

} // namespace assetgen
