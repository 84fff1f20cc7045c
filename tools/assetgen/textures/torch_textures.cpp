/*
 * Paints the torch's flame and handle from noise and stores them as compressed DDS files. Both
 * painters work out each pixel independently from its centre coordinates, so the same size gives
 * the same composition. generateTorchTextures paints, encodes and writes the flame, then does the
 * same for the handle.
 */
#include "assetgen/textures/torch_textures.h"

#include "assetgen/textures/dds_writer.h"
#include "assetgen/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

FloatImage paintFlame(int size) {
    FloatImage image(size, size);
    image.fill([size](int x, int y) {
        // u across, v up from the bottom; the flame rises from a wide base to a tip.
        const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
        const float v = 1.0f - (static_cast<float>(y) + 0.5f) / size;
        const float flicker = tileFbm(glm::vec2(u * 3.0f, v * 4.0f - 0.3f), 8, 4, 101u) - 0.5f;
        // Half-width of the flame in u: about 0.28 at the base (v = 0), 0.55 at v = 0.16 where the
        // square root reaches 1, then shrinking to nothing at the tip.
        const float width = 0.62f * std::pow(std::max(0.0f, 1.0f - v), 0.7f) *
                            std::sqrt(std::min(1.0f, v * 5.0f + 0.2f));
        // Flicker is scaled by v, so the base stays put while the tip sways; the floor of 1e-3
        // keeps the division finite where the width vanishes.
        const float d = std::abs(u + flicker * 0.35f * v) / std::max(width, 1e-3f);
        const float body = std::clamp(1.0f - d, 0.0f, 1.0f);
        const float heat = std::clamp(body * (1.2f - v * 0.8f) + flicker * 0.3f, 0.0f, 1.0f);
        glm::vec3 colour = glm::mix(glm::vec3(0.55f, 0.06f, 0.0f), glm::vec3(1.0f, 0.45f, 0.05f),
                                    glm::smoothstep(0.0f, 0.5f, heat));
        colour = glm::mix(colour, glm::vec3(1.0f, 0.92f, 0.6f), glm::smoothstep(0.6f, 1.0f, heat));
        // Alpha follows body, not heat, so it is full from body 0.35 inwards whatever the colour.
        const float alpha = glm::smoothstep(0.0f, 0.35f, body);
        return glm::vec4(colour, alpha);
    });
    return image;
}

FloatImage paintTorchHandle(int size) {
    FloatImage image(size, size);
    image.fill([size](int x, int y) {
        const glm::vec2 uv((static_cast<float>(x) + 0.5f) / size,
                           (static_cast<float>(y) + 0.5f) / size);
        // Wood grain running along v, with leather bands wrapped around it.
        const float grain = tileFbm(glm::vec2(uv.x * 24.0f, uv.y * 3.0f), 24, 4, 111u);
        const float streaks = 0.5f + 0.5f * std::sin((uv.x * 30.0f + grain * 4.0f) * 6.2831853f);
        glm::vec3 wood = glm::mix(glm::vec3(0.16f, 0.08f, 0.035f), glm::vec3(0.3f, 0.17f, 0.07f),
                                  streaks * 0.6f + grain * 0.4f);
        // Four bands over the height; at 256 pixels each takes 64 rows, with leather on roughly
        // the first 15.
        const float band = std::fmod(uv.y * 4.0f, 1.0f);
        const float wrap =
            glm::smoothstep(0.0f, 0.02f, band) * (1.0f - glm::smoothstep(0.22f, 0.24f, band));
        const float stitch =
            std::fmod(uv.x * 32.0f + (uv.y * 4.0f) * 0.5f, 1.0f) < 0.15f ? 0.7f : 1.0f;
        const glm::vec3 leather = glm::vec3(0.09f, 0.05f, 0.03f) * (0.8f + 0.4f * grain) * stitch;
        return glm::vec4(glm::mix(wood, leather, wrap), 1.0f);
    });
    return image;
}

bool generateTorchTextures(const GeneratorContext& context) {
    // A failed flame write skips the handle through the short circuit.
    return writeAssetFile(context, "textures/fire.dds",
                          ddsBytes(paintFlame(128), DxtFormat::Dxt5)) &&
           writeAssetFile(context, "textures/torch.dds",
                          ddsBytes(paintTorchHandle(256), DxtFormat::Dxt1));
}

} // namespace assetgen
