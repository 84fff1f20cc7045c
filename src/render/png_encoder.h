#pragma once
// PNG files from 8-bit pixels in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace vantreval {

// The PNG bytes of a `width` x `height` picture of `channels` bytes a pixel,
// rows top-down and tightly packed; empty when it cannot be encoded.
std::string encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

} // namespace vantreval
