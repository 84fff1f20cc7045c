/*
 * Builds DDS files byte by byte and checks what the reader makes of them, from disk through
 * loadDDS and from memory through readDDS. A good file loads without a word; a bad one gives an
 * empty image, with one line on stdout from loadDDS and a DDSCheck value from readDDS. Stdout is
 * captured around each load from disk, so the wording is tested along with the image. The last
 * test calls inspectDDS, which works out the layout from the first bytes and the file size alone.
 */
#include "fixtures/dds_builder.h"
#include "render/dds_reader.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vantreval {
namespace {

using testing::buildDDS;
using testing::DDSRecipe;
using testing::patternBytes;
using testing::TempTree;

struct Loaded {
    DDSImage image;
    std::string output;
};

// The span only borrows the string's bytes, so the string has to outlive it; callers pass named
// strings, not temporaries.
std::span<const unsigned char> asBytes(const std::string& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

// Goes through a real file so that loadDDS is tested as it stands. The load finishes before the
// captured text is asked for, so whatever it printed is in the result.
Loaded loadBytes(const std::string& bytes) {
    TempTree scratch;
    const std::string path = scratch.write("texture.dds", bytes);
    ::testing::internal::CaptureStdout();
    DDSImage image = loadDDS(path);
    return {std::move(image), ::testing::internal::GetCapturedStdout()};
}

std::string unableMessage(const std::string& path) {
    return "Unable to load DDS image file from path[" + path + "]\n";
}

// The size follows from 4x4 blocks, with a partly filled block counted whole, at 8 bytes a block
// for DXT1 and 16 for DXT3 and DXT5. A 5x5 DXT1 image has 2 * 2 blocks, 32 bytes; a 1x9 DXT3 image
// has 1 * 3 blocks, 48 bytes.
TEST(DDSReader, AcceptsEveryMappedFormatAndComputesTheLevelZeroSize) {
    struct Case {
        const char* name;
        std::string fourCC;
        std::optional<std::uint32_t> dxgi;
        std::uint32_t width, height, size, format;
    };
    // The srgb rows expect the same format value as their unorm neighbours: the reader does not
    // pass that difference on.
    const Case cases[] = {
        {"DXT5 256x128", "DXT5", {}, 256, 128, 32768, 0x83F3},
        {"DXT1 5x5", "DXT1", {}, 5, 5, 32, 0x83F1},
        {"DXT3 1x9", "DXT3", {}, 1, 9, 48, 0x83F2},
        {"BC1 unorm", "DX10", 71, 8, 4, 16, 0x83F1},
        {"BC1 srgb", "DX10", 72, 8, 4, 16, 0x83F1},
        {"BC2 unorm", "DX10", 74, 8, 4, 32, 0x83F2},
        {"BC2 srgb", "DX10", 75, 8, 4, 32, 0x83F2},
        {"BC3 unorm", "DX10", 77, 8, 4, 32, 0x83F3},
        {"BC3 srgb", "DX10", 78, 4, 4, 16, 0x83F3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Trailing mip levels are present in the file but not returned.
        const std::string level0 = patternBytes(c.size);
        DDSRecipe recipe{
            .width = c.width, .height = c.height, .fourCC = c.fourCC, .dxgiFormat = c.dxgi};
        recipe.linearSize = c.size;
        recipe.payload = level0 + std::string(64, '\x55');
        const std::string file = buildDDS(recipe);
        const Loaded loaded = loadBytes(file);
        EXPECT_EQ(loaded.output, "");
        EXPECT_EQ(loaded.image.width, c.width);
        EXPECT_EQ(loaded.image.height, c.height);
        EXPECT_EQ(loaded.image.size, c.size);
        EXPECT_EQ(loaded.image.format, c.format);
        // The payload is 64 bytes longer than level 0, so this comparison fails if any of the
        // trailing bytes are returned.
        EXPECT_EQ(std::string(loaded.image.data.begin(), loaded.image.data.end()), level0);

        // The same file held in memory reads the same.
        DDSCheck check = DDSCheck::unreadable;
        // The check starts out as unreadable, so it can only read ok afterwards if the call has
        // set it.
        const DDSImage inMemory = readDDS(asBytes(file), &check);
        EXPECT_EQ(check, DDSCheck::ok);
        EXPECT_EQ(inMemory.data, loaded.image.data);
        EXPECT_EQ(inMemory.format, c.format);
        EXPECT_EQ(inMemory.width, c.width);
    }
}

// Uses blocks from a real compressor instead of a byte pattern and demands them back byte for
// byte, so the reader may neither decode nor reorder them.
TEST(DDSReader, ReturnsSquishCompressedBlocksUnchanged) {
    const auto pixels = testing::gradientPixels(8, 8);
    for (int flags : {squish::kDxt1, squish::kDxt3, squish::kDxt5}) {
        SCOPED_TRACE(flags);
        const std::string blocks = testing::squishBlocks(pixels, 8, 8, flags);
        const char* fourCC = flags == squish::kDxt1   ? "DXT1"
                             : flags == squish::kDxt3 ? "DXT3"
                                                     : "DXT5";
        // The recipe names no extent because its default is 8x8, the size of the pixels compressed
        // above; the two have to stay the same.
        const Loaded loaded = loadBytes(buildDDS({.fourCC = fourCC, .payload = blocks}));
        EXPECT_EQ(std::string(loaded.image.data.begin(), loaded.image.data.end()), blocks);
    }
}

TEST(DDSReader, UnsupportedFormatsAreNamedAsSuch) {
    struct Case {
        const char* name;
        std::string fourCC;
        std::optional<std::uint32_t> dxgi;
    };
    // These headers are well formed and only the format is one the reader does not take. Typeless
    // 70 sits right beside the accepted 71, so the DXGI values have to be matched one by one and
    // not as a range.
    const Case cases[] = {
        {"uncompressed RGBA8", "", {}},     {"two-channel BC5", "ATI2", {}},
        {"premultiplied DXT2", "DXT2", {}}, {"DX10 R8G8B8A8", "DX10", 28},
        {"DX10 BC1 typeless", "DX10", 70},  {"DX10 BC7", "DX10", 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree scratch;
        // An 8x8 image needs 256 bytes even at four bytes a pixel, so a refusal here cannot come
        // from missing data.
        const std::string bytes =
            buildDDS({.fourCC = c.fourCC, .dxgiFormat = c.dxgi, .payload = patternBytes(256)});
        const std::string path = scratch.write("odd.dds", bytes);
        ::testing::internal::CaptureStdout();
        const DDSImage image = loadDDS(path);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Unable to load DDS image file [" + path + "] due to an unsupported format.\n");
        EXPECT_FALSE(image);
        EXPECT_EQ(image.width, 0u);
        EXPECT_EQ(image.format, 0u);

        // Starts as ok, so the call has to overwrite it to pass.
        DDSCheck check = DDSCheck::ok;
        EXPECT_FALSE(readDDS(asBytes(bytes), &check));
        EXPECT_EQ(check, DDSCheck::unsupportedFormat);
    }
}

// Each row breaks one thing in a file, and all of them must end in the same message and the same
// empty image. That differs from the unsupported formats above, which get a message of their own.
TEST(DDSReader, BrokenOrLyingFilesFailWithoutReadingPastThem) {
    // Two by two blocks of 16 bytes. The pixel data starts at byte 128, after 4 bytes of magic and
    // a 124-byte header, and the cuts below are measured from that.
    const std::string good = buildDDS({.payload = patternBytes(64)}); // DXT5 8x8: 64 bytes
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The absurd extents aim at 32-bit arithmetic. Width 0x40000000 gives 0x10000000 blocks
    // across, times 2 rows and 16 bytes, which is 2^33 and would wrap to 0; height 0xFFFFFFFF plus
    // 3, for rounding up, would wrap to 2 and give no rows at all. Either would make the 64 bytes
    // present look like enough.
    std::vector<Case> cases = {
        {"empty", ""},
        {"text", "this is not a texture at all, just some words in a file that is long enough "
                 "to hold a header if it were one, which it is not, honestly."},
        {"magic only", "DDS "},
        {"header cut short", good.substr(0, 100)},
        {"data cut short", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 128)},
        {"wrong magic", "DDT " + good.substr(4)},
        {"wrong header size", buildDDS({.headerSize = 123, .payload = patternBytes(64)})},
        {"wrong pixel format size", buildDDS({.pixelFormatSize = 0, .payload = patternBytes(64)})},
        {"zero width", buildDDS({.width = 0, .payload = patternBytes(64)})},
        {"zero height", buildDDS({.height = 0, .payload = patternBytes(64)})},
        {"absurd width", buildDDS({.width = 0x40000000, .payload = patternBytes(64)})},
        {"absurd height", buildDDS({.height = 0xFFFFFFFF, .payload = patternBytes(64)})},
        {"data length below level 0", buildDDS({.linearSize = 63, .payload = patternBytes(64)})},
        {"extent beyond the data",
         buildDDS({.width = 64, .height = 64, .linearSize = 4096, .payload = patternBytes(64)})},
        {"DX10 header cut short", buildDDS({.fourCC = "DX10", .dxgiFormat = 77}).substr(0, 140)},
        {"DX10 without data", buildDDS({.fourCC = "DX10", .dxgiFormat = 77, .linearSize = 64})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree scratch;
        const std::string path = scratch.write("broken.dds", c.bytes);
        ::testing::internal::CaptureStdout();
        const DDSImage image = loadDDS(path);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), unableMessage(path));
        EXPECT_FALSE(image);
        // The fields are zero as well as the data, so a caller who looks at the size alone sees
        // nothing to use.
        EXPECT_EQ(image.size, 0u);
        EXPECT_EQ(image.format, 0u);

        DDSCheck check = DDSCheck::ok;
        const DDSImage inMemory = readDDS(asBytes(c.bytes), &check);
        EXPECT_FALSE(inMemory);
        EXPECT_EQ(check, DDSCheck::unreadable);
    }

    ::testing::internal::CaptureStdout();
    // A path with no file behind it gets the same line as a broken file.
    EXPECT_FALSE(loadDDS("/nonexistent/vantreval.dds"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              unableMessage("/nonexistent/vantreval.dds"));
}

// What stands in a texture's place but is no regular file of a texture's
// size is refused on one line by what it is, before a byte is read.
TEST(DDSReader, WhatIsNoTextureFileIsRefusedOnOneLine) {
    TempTree scratch;
    const std::string pipe = scratch.file("pipe.dds"); // opening it would wait for a writer
    // If the pipe cannot be made, the rest would test a missing file instead, so the test stops
    // here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string directory = scratch.makeDirectory("directory.dds").string();
    // A texture's header, then nothing for longer than a texture can be.
    const std::string large = scratch.write("large.dds", buildDDS({.payload = patternBytes(64)}));
    // Growing the file leaves its valid header in place, so the length, one byte over the limit,
    // is the only ground for refusing it.
    std::filesystem::resize_file(large, largestTextureBytes + 1);
    // The first pair is written out with std::string to fix the element type; the plain braces
    // after it are converted to that type.
    for (const auto& [path, words] :
         {std::pair{pipe, std::string("is a named pipe, not a file")},
          {directory, "is a directory, not a file"},
          {large, "is 67108865 bytes, more than a texture can be (at most 67108864)"}}) {
        SCOPED_TRACE(path);
        ::testing::internal::CaptureStdout();
        const DDSImage image = loadDDS(path);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Unable to load DDS image file from path[" + path + "]: " + words + "\n");
        EXPECT_FALSE(image);
    }
}

// The length in the header may be larger than needed but not smaller: 63 is refused above, while
// this one passes because level 0 is worked out from the extent as 64 bytes.
TEST(DDSReader, DataLengthBeyondTheFileReadsOnlyLevelZero) {
    // A header may claim gigabytes; only the level-0 bytes that exist are read.
    const Loaded loaded =
        loadBytes(buildDDS({.linearSize = 0xFFFFFFFF, .payload = patternBytes(64)}));
    EXPECT_EQ(loaded.output, "");
    EXPECT_EQ(loaded.image.size, 64u);
    EXPECT_EQ(loaded.image.data.size(), 64u);
}

TEST(DDSReader, InspectNeedsNoMoreThanTheHeadAndTheFileSize) {
    const std::string bytes =
        buildDDS({.fourCC = "DX10", .dxgiFormat = 78, .payload = patternBytes(64)});
    // Nothing checks this length against the string, so the built file, 148 + 64 = 212 bytes, has
    // to be at least ddsHeadBytes long.
    const std::span<const unsigned char> head(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              ddsHeadBytes);
    const DDSLayout layout = inspectDDS(head, bytes.size());
    EXPECT_EQ(layout.check, DDSCheck::ok);
    // The 4 bytes of magic, the 124-byte header and the 20 bytes that a DX10 file adds before its
    // pixels.
    EXPECT_EQ(layout.dataOffset, 148u);
    EXPECT_EQ(layout.size, 64u);
    // Only the stated file size changes here: one byte less leaves 63 for a level that needs 64,
    // and that alone makes the file unreadable.
    EXPECT_EQ(inspectDDS(head, bytes.size() - 1).check, DDSCheck::unreadable);
    // A head of 130 bytes covers the plain header but ends inside the DX10 part, so the format
    // cannot be read even though the file is long enough.
    EXPECT_EQ(inspectDDS(head.first(130), bytes.size()).check, DDSCheck::unreadable);
}

} // namespace
} // namespace vantreval
