/*
 * Paints a cube map of the sky and writes it as six PNG files. For each texel skyDirection finds
 * the ray through its centre, and skyColour computes the colour from that ray alone, layering
 * gradient, clouds and sun in that order. Since the face never enters the colour, neighbouring
 * faces agree along their edges. The values are stored linear, without the sRGB curve.
 */
#include "assetgen/textures/sky.h"

#include "assetgen/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Opposite to the scene's directional light (-2, -4, -1), where the shadow light stands.
const glm::vec3 sunDirection = glm::normalize(glm::vec3(2.0f, 4.0f, 1.0f));

} // namespace

glm::vec3 skyDirection(int face, int column, int row, int size) {
    // Maps texel centres to -1..1: with size 2, columns 0 and 1 give -0.5 and 0.5.
    const float s = 2.0f * (static_cast<float>(column) + 0.5f) / size - 1.0f;
    const float t = 2.0f * (static_cast<float>(row) + 0.5f) / size - 1.0f;
    glm::vec3 d;
    switch (face) {
    case 0:
        d = {1.0f, -t, -s};
        break;
    case 1:
        d = {-1.0f, -t, s};
        break;
    case 2:
        d = {s, 1.0f, t};
        break;
    case 3:
        d = {s, -1.0f, -t};
        break;
    case 4:
        d = {s, -t, 1.0f};
        break;
    default:
        d = {-s, -t, -1.0f};
        break;
    }
    return glm::normalize(d);
}

glm::vec3 skyColour(const glm::vec3& d) {
    const float up = d.y;
    const glm::vec3 zenith(0.05f, 0.16f, 0.48f), horizon(0.55f, 0.62f, 0.72f),
        ground(0.12f, 0.11f, 0.1f);
    // Both branches equal the horizon colour at up = 0, so there is no step. Downwards, the ground
    // colour is reached in full at up = -1/6.
    glm::vec3 c = up >= 0.0f ? glm::mix(horizon, zenith, std::pow(up, 0.45f))
                             : glm::mix(horizon, ground, std::min(1.0f, std::sqrt(-up * 6.0f)));
    // Clouds on a plane above: noise of where the ray meets it, fading to the horizon.
    if (up > 0.02f) {
        // The test above keeps the divisor away from zero; at up = 0.02 the point lies about 50
        // units out. Cover starts from zero there, so the cut-off leaves no visible line.
        const glm::vec2 onPlane = glm::vec2(d.x, d.z) / up;
        const float density = fbm3(glm::vec3(onPlane.x * 1.3f, 0.0f, onPlane.y * 1.3f), 6, 201u);
        const float cover =
            glm::smoothstep(0.45f, 0.75f, density) * glm::smoothstep(0.02f, 0.25f, up);
        const float lit = 0.75f + 0.25f * std::max(0.0f, glm::dot(d, sunDirection));
        c = glm::mix(c, glm::vec3(0.95f, 0.93f, 0.9f) * lit, cover * 0.85f);
    }
    // The sun's disc and glow.
    const float toSun = std::max(0.0f, glm::dot(d, sunDirection));
    // The low power spreads a wide halo, the high one a tight glow around the disc.
    c += glm::vec3(1.0f, 0.85f, 0.6f) *
         (0.35f * std::pow(toSun, 24.0f) + 0.6f * std::pow(toSun, 400.0f));
    // The cosine 0.9993 is an angle of about 2.1 degrees, the disc's radius. It replaces the
    // colour, so clouds never cover it.
    if (toSun > 0.9993f) c = glm::vec3(1.0f, 0.98f, 0.9f);
    return glm::clamp(c, 0.0f, 1.0f);
}

FloatImage paintSkyFace(int face, int size) {
    FloatImage image(size, size);
    image.fill([face, size](int x, int y) {
        return glm::vec4(skyColour(skyDirection(face, x, y, size)), 1.0f);
    });
    return image;
}

bool generateSky(const GeneratorContext& context) {
    for (int face = 0; face < 6; ++face) {
        // The loop index is both the face number for skyDirection and the index of its name, so
        // the two orders must match. The first failed write ends the run.
        const std::string path = std::string("geometry/cubemap/") + skyFaceNames[face] + ".png";
        if (!writeAssetFile(context, path,
                            pngBytes(toBytes(paintSkyFace(face, 512), ColourEncoding::Linear, 3))))
            return false;
    }
    return true;
}

} // namespace assetgen
