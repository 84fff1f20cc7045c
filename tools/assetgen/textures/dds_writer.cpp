/*
 * Builds a block-compressed DDS file in memory as a byte string. A float image is turned into
 * RGBA8 levels by repeated halving down to 1 x 1, or the caller hands over finished levels; both
 * paths meet in ddsBytesFromLevels. That function writes the magic word and the fixed header, then
 * appends the squish output of the levels in the order given, with no offsets stored, so a reader
 * finds a level by adding up the sizes before it.
 */
#include "assetgen/textures/dds_writer.h"

#include <squish.h>

#include <algorithm>
#include <cstdint>

namespace assetgen {
namespace {

// Low byte first, whatever the host's byte order: 124 becomes 7C 00 00 00.
void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

std::uint32_t fourCc(const char* code) {
    return static_cast<std::uint32_t>(code[0]) | (static_cast<std::uint32_t>(code[1]) << 8) |
           (static_cast<std::uint32_t>(code[2]) << 16) |
           (static_cast<std::uint32_t>(code[3]) << 24);
}

} // namespace

FloatImage halfSize(const FloatImage& image) {
    FloatImage out(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            glm::vec4 sum(0.0f);
            // With a side of 1 the clamp reads the same row or column twice, so the divisor stays
            // 4. An odd side drops its last line: 5 becomes 2, covering pixels 0 to 3.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    sum += image.at(std::min(x * 2 + dx, image.width - 1),
                                    std::min(y * 2 + dy, image.height - 1));
            out.at(x, y) = sum * 0.25f;
        }
    return out;
}

std::string ddsBytes(const FloatImage& image, DxtFormat format) {
    std::vector<ByteImage> levels{toBytes(image, ColourEncoding::Linear, 4)};
    FloatImage level = image;
    // Runs until both sides are 1: 8 x 2 gives 4 x 1, 2 x 1, 1 x 1. Halving the float level, not
    // its bytes, keeps rounding errors from adding up.
    while (level.width > 1 || level.height > 1) {
        level = halfSize(level);
        levels.push_back(toBytes(level, ColourEncoding::Linear, 4));
    }
    return ddsBytesFromLevels(levels, format);
}

std::string ddsBytesFromLevels(const std::vector<ByteImage>& rgbaLevels, DxtFormat format) {
    const int flags =
        (format == DxtFormat::Dxt1 ? squish::kDxt1 : squish::kDxt5) | squish::kColourClusterFit;
    // Needs at least one level; front() on an empty vector is undefined.
    const ByteImage& top = rgbaLevels.front();
    const bool mipmapped = rgbaLevels.size() > 1;

    std::string out = "DDS ";
    const auto topSize =
        static_cast<std::uint32_t>(squish::GetStorageRequirements(top.width, top.height, flags));
    put32(out, 124); // header size
    // caps, height, width, pixel format, linear size (and the mip count when there are levels)
    put32(out, 0x1u | 0x2u | 0x4u | 0x1000u | 0x80000u | (mipmapped ? 0x20000u : 0u));
    put32(out, static_cast<std::uint32_t>(top.height));
    put32(out, static_cast<std::uint32_t>(top.width));
    put32(out, topSize); // level 0's byte size
    put32(out, 0);       // depth
    put32(out, static_cast<std::uint32_t>(rgbaLevels.size()));
    for (int i = 0; i < 11; ++i)
        put32(out, 0); // reserved
    put32(out, 32);    // pixel format size
    put32(out, 0x4u);  // four-cc
    put32(out, fourCc(format == DxtFormat::Dxt1 ? "DXT1" : "DXT5"));
    for (int i = 0; i < 5; ++i)
        put32(out, 0);                                         // bit count and masks
    put32(out, 0x1000u | (mipmapped ? 0x400000u | 0x8u : 0u)); // texture (mipmap, complex)
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // caps2..4, reserved

    for (const ByteImage& level : rgbaLevels) {
        // Levels smaller than 4 x 4 still fill one whole block: 8 bytes in DXT1, 16 in DXT5.
        std::string blocks(static_cast<std::size_t>(
                               squish::GetStorageRequirements(level.width, level.height, flags)),
                           '\0');
        squish::CompressImage(level.bytes.data(), level.width, level.height, blocks.data(), flags);
        out += blocks;
    }
    return out;
}

} // namespace assetgen
