#include "render/decoded_image.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <sys/stat.h>
#include <string>

namespace vantreval {
namespace {

// An uncompressed 24-bit TGA: an 18-byte header, then every pixel present.
std::string tga(std::uint16_t width, std::uint16_t height) {
    std::string bytes(18, '\0');
    bytes[2] = 2; // true colour, uncompressed
    // Both sizes are stored low byte first: a width of 300 is 0x012C and becomes 0x2C, 0x01.
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    return bytes + std::string(std::size_t{width} * height * 3, '\x7F');
}

DecodedImage decode(const std::string& bytes, int channels) {
    return decodeImage(std::span<const unsigned char>(
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
                       [channels](int) { return channels; });
}

TEST(DecodedImage, PicturesBeyondTheSizeLimitAreRefusedBeforeDecoding) {
    // A header of a few bytes may claim a picture of gigabytes.
    struct Case {
        std::uint16_t width, height;
        bool decoded;
    };
    // One side is at the limit or one past it while the other is 1, which keeps the files small.
    // The braces reject a constant that does not fit, so maxImageExtent + 1 must stay within 16
    // bits.
    for (const Case& c : {Case{maxImageExtent, 1, true}, Case{1, maxImageExtent, true},
                          Case{maxImageExtent + 1, 1, false}, Case{1, maxImageExtent + 1, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const DecodedImage image = decode(tga(c.width, c.height), 4);
        EXPECT_EQ(static_cast<bool>(image), c.decoded);
        if (!image) continue;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.fileChannels, 3);
        EXPECT_EQ(image.channels, 4);
        // The file has no alpha, so this last byte of the last pixel has to be filled in by the
        // conversion from three channels to four.
        EXPECT_EQ(image.pixels.get()[std::size_t{c.width} * c.height * 4 - 1], 255); // opaque
    }
}

std::string jpeg(int width, int height) {
    std::string bytes;
    const std::string pixels(static_cast<std::size_t>(width) * height * 3, '\x40');
    // The writer hands over its output in pieces, so the lambda must append. It captures nothing
    // because the library takes a plain function pointer; the string travels through the context
    // argument.
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        },
        &bytes, width, height, 3, pixels.data(), 90);
    return bytes;
}

TEST(DecodedImage, JpegHuffmanTablesOfMoreThan256CodesAreRefused) {
    // The decoder would write the extra codes past its table.
    const std::string good = jpeg(8, 8);
    // The untouched file must decode, or the refusal below would prove nothing about the table.
    ASSERT_TRUE(decode(good, 3));
    const std::size_t table = good.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    std::string bad = good;
    // After the two marker bytes come two length bytes and one table id, so the 16 counts of codes
    // per length occupy table + 5 to table + 20.
    for (std::size_t count = table + 5; count < table + 21; ++count)
        bad[count] = '\x11'; // 16 lengths x 17 codes = 272
    EXPECT_FALSE(decode(bad, 3));
}

TEST(DecodedImage, PnmFilesTheDecoderWouldMishandleAreRefused) {
    const std::string pixels(2 * 3 * 3 * 2, '\x20'); // enough for 16-bit RGB
    struct Case {
        const char* header;
        int channels;
        bool decoded;
    };
    // The 65535 case read with its own three channels is accepted, so 16-bit samples alone are no
    // reason to refuse.
    for (const Case& c :
         {Case{"P6 2 3 255\n", 3, true}, Case{"P6\n# a comment 99999999999\n2 3\n255\n", 3, true},
          Case{"P6 0000000000002 3 255\n", 3, true}, Case{"P6 2 3 65535\n", 3, true},
          Case{"P6 2 3 255\n", 4, true},
          // The decoder would overflow its int while reading the number.
          Case{"P6 2 3 2147483648\n", 3, false}, Case{"P6 99999999999 3 255\n", 3, false},
          Case{"P5\n2\n# comment\n33333333333333333\n255\n", 1, false},
          // 16-bit samples converted to another channel count: read past the pixels.
          Case{"P6 2 3 65535\n", 4, false}, Case{"P5 2 3 1000\n", 3, false}}) {
        SCOPED_TRACE(std::string(c.header) + " as " + std::to_string(c.channels));
        const DecodedImage image = decode(c.header + pixels, c.channels);
        EXPECT_EQ(static_cast<bool>(image), c.decoded);
        if (image) {
            // 2 * 10 + 3 = 23 checks both sides at once; swapped sides would give 32.
            EXPECT_EQ(image.width * 10 + image.height, 23);
        }
    }
}

TEST(DecodedImage, EmptyUnknownOrMissingFilesDecodeToNothing) {
    EXPECT_FALSE(decode("", 3));
    EXPECT_FALSE(decode("not a picture, just words", 3));
    EXPECT_FALSE(decodeImage("/nonexistent/vantreval.png", [](int c) { return c; }));
    // A pipe in a picture's place is not waited on, a device not read.
    const testing::TempTree tree;
    ::mkfifo(tree.file("pipe.png").c_str(), 0600);
    EXPECT_FALSE(decodeImage(tree.file("pipe.png"), [](int c) { return c; }));
    EXPECT_FALSE(decodeImage("/dev/zero", [](int c) { return c; }));
}

} // namespace
} // namespace vantreval
