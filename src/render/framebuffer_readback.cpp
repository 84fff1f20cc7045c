/*
 * Reads RGB bytes from the framebuffer and reverses the row order, restoring the pack alignment it
 * changes.
 */
#include "render/framebuffer_readback.h"

#include <GL/glew.h>

#include <algorithm>

namespace vantreval {

std::vector<std::uint8_t> readRgbPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Rows must be tightly packed to fit the buffer: at width 5 a row has 15 bytes, which an
    // alignment of 4 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // GL's rows run bottom-up, a picture's top-down.
    std::vector<std::uint8_t> rgb(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    return rgb;
}

} // namespace vantreval
