#pragma once
// Pictures of what was drawn: the bound read framebuffer's pixels, and PNG
// files written from them.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace offscreen {

// The bound read framebuffer's colour as RGB bytes, top row first.
std::vector<std::uint8_t> readRgbPixels(int width, int height);

// Writes RGB bytes, top row first, as a PNG file; false when it cannot.
bool writeRgbPng(const std::filesystem::path& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

// Both at once.
bool writeFramebufferPng(const std::filesystem::path& path, int width, int height);

} // namespace offscreen
