/*
 * Maps each colour channel to 0..1 by exposure or clipping, then encodes it as sRGB.
 */
#include "render/display_color.h"

#include <algorithm>
#include <cmath>

namespace vantreval {
namespace {

// The hdr program's factor on the exposure.
constexpr float exposureScale = 2.0f;

float linearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

} // namespace

glm::vec3 displayColor(glm::vec3 linear, float exposure, bool hdr) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const float c = std::max(linear[i], 0.0f);
        // The exponential nears 1 without clipping: c = 1 at exposure 1 gives 1 - exp(-2), about
        // 0.865.
        const float mapped =
            hdr ? 1.0f - std::exp(-c * exposure * exposureScale) : std::min(c, 1.0f);
        out[i] = linearToSrgb(mapped);
    }
    return out;
}

} // namespace vantreval
