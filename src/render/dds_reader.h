#pragma once
// A small, strict reader for block-compressed DDS files (DXT1, DXT3, DXT5,
// also as BC1-BC3 behind the DX10 extension header). Only the level-0 image
// is returned; mipmaps in the file are skipped. A file that lies about its
// size never makes the reader read past what it holds or allocate more.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantreval {

inline constexpr std::uint32_t compressedRgbaDxt1 = 0x83F1; // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
inline constexpr std::uint32_t compressedRgbaDxt3 = 0x83F2; // GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
inline constexpr std::uint32_t compressedRgbaDxt5 = 0x83F3; // GL_COMPRESSED_RGBA_S3TC_DXT5_EXT

// Larger textures than this exist nowhere in the game and no driver takes them.
inline constexpr std::uint32_t maxDdsExtent = 16384;

// A texture file is read whole, so it is refused by its size beyond this: a
// 4096 x 4096 DXT5 image and its mipmaps take 22 MiB, the game's own
// textures a few hundred kB.
inline constexpr std::uintmax_t largestTextureBytes = 64u << 20;

// The compressed level-0 image. Empty data and zeros on failure.
struct DDSImage {
    std::vector<unsigned char> data; // exactly `size` bytes
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t size = 0;   // ((width + 3) / 4) * ((height + 3) / 4) * block bytes
    std::uint32_t format = 0; // the GL compressed internal format

    explicit operator bool() const { return !data.empty(); }
};

enum class DDSCheck { ok, unreadable, unsupportedFormat };

// What the first bytes of a file say about its level-0 image, checked against
// the file's total size. `head` holds at least the first 148 bytes, or the
// whole file when it is shorter.
struct DDSLayout {
    DDSCheck check = DDSCheck::unreadable;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t size = 0;
    std::uint32_t format = 0;
    std::uint32_t dataOffset = 0; // 128, or 148 behind the DX10 header
};

inline constexpr std::size_t ddsHeadBytes = 148;

DDSLayout inspectDDS(std::span<const unsigned char> head, std::uint64_t fileSize);

// The level-0 image of a whole DDS file held in memory; silent on failure,
// `check` (when given) says why.
DDSImage readDDS(std::span<const unsigned char> file, DDSCheck* check = nullptr);

// Reads the file's level-0 image; prints why on one line when it cannot, also
// when something else than a regular file of at most largestTextureBytes
// stands at `path`.
DDSImage loadDDS(const std::string& path);

} // namespace vantreval
