/*
 * Checks the pixel buffer against the stated size, then has stb_image_write build the PNG in
 * memory and collects it in a string.
 */
#include "render/png_encoder.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vantreval {

std::string encodePng(int width, int height, int channels,
                      const std::vector<std::uint8_t>& pixels) {
    // Negative sizes count as zero and end in the empty result. A 2 x 2 picture with 3 channels
    // needs exactly 12 bytes.
    const std::size_t expected = static_cast<std::size_t>(width > 0 ? width : 0) *
                                 static_cast<std::size_t>(height > 0 ? height : 0) *
                                 static_cast<std::size_t>(channels > 0 ? channels : 0);
    if (expected == 0 || channels > 4 || pixels.size() != expected) return {};
    std::string out;
    // It captures nothing, so it converts to the C callback type; the string arrives through the
    // context pointer.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(),
                                width * channels))
        return {};
    return out;
}

} // namespace vantreval
