#pragma once
// Float images as the texture recipes paint them, and their conversion to the
// 8-bit PNG files the game reads.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Linear-light colours (alpha in w), row 0 at the top.
struct FloatImage {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;

    FloatImage() = default;
    FloatImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    glm::vec4& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const glm::vec4& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    // Calls paint(x, y) for every pixel, split over the machine's cores.
    void fill(const std::function<glm::vec4(int, int)>& paint);
};

// How 8-bit values are stored. A model loaded with sRGB textures decodes them
// back to linear light; the others hand the stored values to the shaders as
// they are, so they get linear values.
enum class ColourEncoding { Linear, Srgb };

float linearToSrgb(float linear);

struct ByteImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> bytes;
};

ByteImage toBytes(const FloatImage& image, ColourEncoding encoding, int channels);
std::string pngBytes(const ByteImage& image);

// Tangent-space normal map (x right, y up in the image, z out) from a tiling
// height field; `strength` scales the slopes.
FloatImage normalMapFromHeight(const std::vector<float>& height, int width, int heightPixels,
                               float strength);

} // namespace assetgen
