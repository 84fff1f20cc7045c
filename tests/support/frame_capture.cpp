#include "support/frame_capture.h"

#include <GL/glew.h>

#include <algorithm>
#include <stb/stb_image_write.h>

namespace vantreval::testing {

Frame readFrame(int width, int height) {
    Frame frame{width, height, {}};
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgb.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    frame.rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    return frame;
}

bool writePng(const std::filesystem::path& path, const Frame& frame) {
    return stbi_write_png(path.string().c_str(), frame.width, frame.height, 3, frame.rgb.data(),
                          frame.width * 3) != 0;
}

Frame writeFramePng(const std::filesystem::path& path, int width, int height) {
    Frame frame = readFrame(width, height);
    writePng(path, frame);
    return frame;
}

} // namespace vantreval::testing
