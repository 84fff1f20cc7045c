#pragma once
// Reads the bound framebuffer back and writes it as a PNG, top row first.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vantreval::testing {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // top row first
    // Channel c (0 red, 1 green, 2 blue) at (x, y), y counted from the top.
    int at(int x, int y, int c) const {
        return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                       3 +
                   static_cast<std::size_t>(c)];
    }
};

Frame readFrame(int width, int height);
bool writePng(const std::filesystem::path& path, const Frame& frame);
// Both at once; returns the frame.
Frame writeFramePng(const std::filesystem::path& path, int width, int height);

} // namespace vantreval::testing
