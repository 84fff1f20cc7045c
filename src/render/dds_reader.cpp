/*
 * Gets the level-0 image out of a DDS file in three layers. inspectDDS checks the header against
 * the file size and yields the format, size and place of the image; readDDS copies the bytes which
 * that layout describes; loadDDS fetches the file from disk and prints the reason for a failure.
 * The image buffer is sized only once the layout has passed its checks, so the copy relies on them
 * and does not check again.
 */
#include "render/dds_reader.h"

#include "framework/regular_file.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace vantreval {
namespace {

// File offsets: the 4-byte magic, then the 124-byte header.
constexpr std::size_t magicOffset = 0;
constexpr std::size_t headerSizeOffset = 4;
constexpr std::size_t heightOffset = 12;
constexpr std::size_t widthOffset = 16;
constexpr std::size_t linearSizeOffset = 20;
constexpr std::size_t pixelFormatSizeOffset = 76;
constexpr std::size_t pixelFormatFlagsOffset = 80;
constexpr std::size_t fourCcOffset = 84;
constexpr std::size_t basicDataOffset = 128;
// The same place as basicDataOffset: behind the DX10 code the extension header begins where the
// image otherwise would, and moves it 20 bytes on.
constexpr std::size_t dxgiFormatOffset = 128;
constexpr std::size_t dx10DataOffset = 148;

constexpr std::uint32_t headerSize = 124;
constexpr std::uint32_t pixelFormatSize = 32;
constexpr std::uint32_t fourCcFlag = 0x4;

// Put together byte by byte, so neither alignment nor the host's byte order matters: 7C 00 00 00
// gives 124. The caller must have checked that offset + 3 lies inside the span.
std::uint32_t readU32(std::span<const unsigned char> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Packs the letters in the order readU32 uses, so the two results compare directly. The array of 5
// holds four letters and the closing zero.
constexpr std::uint32_t fourCC(const char (&code)[5]) {
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

// A blockBytes of 0 means no supported format; both lookups below return that for a code they do
// not know.
struct BlockFormat {
    std::uint32_t glFormat = 0;
    std::uint32_t blockBytes = 0;
};

constexpr BlockFormat dxt1{compressedRgbaDxt1, 8};
constexpr BlockFormat dxt3{compressedRgbaDxt3, 16};
constexpr BlockFormat dxt5{compressedRgbaDxt5, 16};

// sRGB and opaque variants share the plain RGBA formats on upload.
BlockFormat fromDxgi(std::uint32_t dxgiFormat) {
    switch (dxgiFormat) {
    case 71: // BC1_UNORM
    case 72: // BC1_UNORM_SRGB
        return dxt1;
    case 74: // BC2_UNORM
    case 75: // BC2_UNORM_SRGB
        return dxt3;
    case 77: // BC3_UNORM
    case 78: // BC3_UNORM_SRGB
        return dxt5;
    default:
        return {};
    }
}

BlockFormat fromFourCC(std::uint32_t code) {
    if (code == fourCC("DXT1")) return dxt1;
    if (code == fourCC("DXT3")) return dxt3;
    if (code == fourCC("DXT5")) return dxt5;
    return {};
}

DDSLayout unreadable() {
    return {};
}

// Sized for the image a checked layout describes; the size is already checked
// against the file, so this never over-allocates.
DDSImage emptyImage(const DDSLayout& layout) {
    DDSImage image;
    image.data.resize(layout.size);
    image.width = layout.width;
    image.height = layout.height;
    image.size = layout.size;
    image.format = layout.format;
    return image;
}

} // namespace

DDSLayout inspectDDS(std::span<const unsigned char> head, std::uint64_t fileSize) {
    // This covers the fixed offsets read below, up to the four-character code in bytes 84 to 87;
    // the extension header needs its own check.
    if (head.size() < basicDataOffset || fileSize < basicDataOffset) return unreadable();
    if (std::memcmp(head.data() + magicOffset, "DDS ", 4) != 0) return unreadable();
    if (readU32(head, headerSizeOffset) != headerSize) return unreadable();
    if (readU32(head, pixelFormatSizeOffset) != pixelFormatSize) return unreadable();

    const std::uint32_t width = readU32(head, widthOffset);
    const std::uint32_t height = readU32(head, heightOffset);
    // A zero side would give an image of no bytes, and the upper limit keeps width + 3 from
    // wrapping.
    if (width == 0 || height == 0 || width > maxDdsExtent || height > maxDdsExtent)
        return unreadable();

    DDSLayout layout;
    layout.dataOffset = basicDataOffset;
    BlockFormat block;
    // Without this flag the block stays empty, so an uncompressed file is reported as unsupported,
    // not as unreadable.
    if (readU32(head, pixelFormatFlagsOffset) & fourCcFlag) {
        const std::uint32_t code = readU32(head, fourCcOffset);
        if (code == fourCC("DX10")) {
            if (head.size() < dx10DataOffset || fileSize < dx10DataOffset) return unreadable();
            block = fromDxgi(readU32(head, dxgiFormatOffset));
            layout.dataOffset = dx10DataOffset;
        } else {
            block = fromFourCC(code);
        }
    }
    if (block.blockBytes == 0) {
        layout.check = DDSCheck::unsupportedFormat;
        return layout;
    }

    // At most 4096 * 4096 blocks of 16 bytes: fits 32 bits.
    const std::uint64_t size =
        std::uint64_t{(width + 3) / 4} * ((height + 3) / 4) * block.blockBytes;
    // Sides round up to whole 4-pixel blocks: a 5 x 5 DXT1 image needs 2 * 2 * 8 = 32 bytes. Both
    // the header's figure and the bytes after the header must reach that; either may be larger, as
    // when mipmaps follow. The subtraction cannot wrap, because fileSize was checked against the
    // data offset above.
    const std::uint64_t declared = readU32(head, linearSizeOffset);
    if (declared < size || fileSize - layout.dataOffset < size) return unreadable();

    layout.check = DDSCheck::ok;
    layout.width = width;
    layout.height = height;
    layout.size = static_cast<std::uint32_t>(size);
    layout.format = block.glFormat;
    return layout;
}

DDSImage readDDS(std::span<const unsigned char> file, DDSCheck* check) {
    const DDSLayout layout =
        inspectDDS(file.first(std::min<std::size_t>(file.size(), ddsHeadBytes)), file.size());
    // Set before the early return, so the caller learns why the image is empty.
    if (check) *check = layout.check;
    if (layout.check != DDSCheck::ok) return {};
    DDSImage image = emptyImage(layout);
    const auto data = file.subspan(layout.dataOffset, layout.size);
    std::copy(data.begin(), data.end(), image.data.begin());
    return image;
}

DDSImage loadDDS(const std::string& path) {
    const FileReading file = readRegularFile(path, largestTextureBytes, "a texture");
    if (file.refused()) {
        std::cout << "Unable to load DDS image file from path[" << path << "]: " << file.problem
                  << std::endl;
        return {};
    }
    // Only a view into file.bytes, which has to live until readDDS has made its copy.
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
    DDSCheck check = DDSCheck::unreadable;
    DDSImage image = readDDS(std::span(bytes, file.bytes.size()), &check);
    if (check == DDSCheck::unsupportedFormat)
        std::cout << "Unable to load DDS image file [" << path << "] due to an unsupported format."
                  << std::endl;
    else if (check != DDSCheck::ok)
        std::cout << "Unable to load DDS image file from path[" << path << "]" << std::endl;
    return image;
}

} // namespace vantreval
