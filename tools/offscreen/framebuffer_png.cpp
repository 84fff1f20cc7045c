#include "offscreen/framebuffer_png.h"

#include "assetgen/textures/image.h"

#include <GL/glew.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace offscreen {

std::vector<std::uint8_t> readRgbPixels(int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows run bottom-up, a picture's top-down.
    std::vector<std::uint8_t> rgb(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    return rgb;
}

bool writeRgbPng(const std::filesystem::path& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
    const std::string png = assetgen::pngBytes({width, height, 3, rgb});
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

bool writeFramebufferPng(const std::filesystem::path& path, int width, int height) {
    return writeRgbPng(path, width, height, readRgbPixels(width, height));
}

} // namespace offscreen
