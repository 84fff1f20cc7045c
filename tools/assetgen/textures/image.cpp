/*
 * Paints float images on several threads, quantises them to bytes for the PNG encoder, and turns
 * height fields into normal maps. Pixels stay linear floats until toBytes, where the sRGB curve is
 * applied if asked for. normalMapFromHeight uses the same threaded fill as the painters.
 */
#include "assetgen/textures/image.h"

#include "render/png_encoder.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace assetgen {

void FloatImage::fill(const std::function<glm::vec4(int, int)>& paint) {
    // hardware_concurrency may return 0, hence the lower bound of one worker.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        // Worker w takes rows w, w + workers and so on, so no pixel is written twice. paint runs
        // concurrently and must not change unguarded shared state.
        threads.emplace_back([this, &paint, w, workers] {
            for (int y = static_cast<int>(w); y < height; y += static_cast<int>(workers))
                for (int x = 0; x < width; ++x)
                    at(x, y) = paint(x, y);
        });
    }
    // The threads hold references to paint and this image, so they must end before fill returns.
    for (auto& t : threads)
        t.join();
}

float linearToSrgb(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

ByteImage toBytes(const FloatImage& image, ColourEncoding encoding, int channels) {
    ByteImage out{image.width, image.height, channels, {}};
    out.bytes.reserve(image.pixels.size() * static_cast<std::size_t>(channels));
    // Clamps first, then rounds to nearest: 0.5 gives 127.5, stored as 128.
    auto quantise = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const glm::vec4& p : image.pixels) {
        for (int c = 0; c < channels; ++c) {
            float v = p[c];
            // Alpha is coverage, not light, so channel 3 skips the curve.
            if (c < 3 && encoding == ColourEncoding::Srgb) v = linearToSrgb(v);
            out.bytes.push_back(quantise(v));
        }
    }
    return out;
}

std::string pngBytes(const ByteImage& image) {
    return vantreval::encodePng(image.width, image.height, image.channels, image.bytes);
}

FloatImage normalMapFromHeight(const std::vector<float>& height, int width, int heightPixels,
                               float strength) {
    FloatImage out(width, heightPixels);
    auto h = [&](int x, int y) {
        // Neighbours wrap to the opposite side, so the normals tile too: x = -1 in a width of 512
        // reads column 511.
        x = (x % width + width) % width;
        y = (y % heightPixels + heightPixels) % heightPixels;
        return height[static_cast<std::size_t>(y) * width + x];
    };
    out.fill([&](int x, int y) {
        // Image rows run downwards, the tangent's y upwards.
        const float dx = (h(x + 1, y) - h(x - 1, y)) * 0.5f * strength;
        const float dy = (h(x, y - 1) - h(x, y + 1)) * 0.5f * strength;
        const glm::vec3 n = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
        return glm::vec4(n * 0.5f + 0.5f, 1.0f);
    });
    return out;
}

} // namespace assetgen
