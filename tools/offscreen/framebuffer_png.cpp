/*
 * Turns framebuffer pixels into PNG files by passing them through the game's readback and encoder.
 */
#include "offscreen/framebuffer_png.h"

#include "render/framebuffer_readback.h"
#include "render/png_encoder.h"

#include <fstream>
#include <string>

namespace offscreen {

std::vector<std::uint8_t> readRgbPixels(int width, int height) {
    return vantreval::readRgbPixels(width, height);
}

bool writeRgbPng(const std::filesystem::path& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
    const std::string png = vantreval::encodePng(width, height, 3, rgb);
    // An empty string from the encoder counts as failure, so no file is created or truncated.
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // The stream state covers both a failed open and a failed write.
    return static_cast<bool>(out);
}

bool writeFramebufferPng(const std::filesystem::path& path, int width, int height) {
    return writeRgbPng(path, width, height, readRgbPixels(width, height));
}

} // namespace offscreen
