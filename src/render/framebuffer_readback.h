#pragma once
// What was drawn, read back from the bound read framebuffer.
#include <cstdint>
#include <vector>

namespace vantreval {

// The colour of the bound read framebuffer's lower-left `width` x `height`
// pixels as RGB bytes, top row first. Needs the GL context current.
std::vector<std::uint8_t> readRgbPixels(int width, int height);

} // namespace vantreval
