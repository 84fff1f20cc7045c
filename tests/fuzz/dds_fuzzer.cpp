// Any bytes as a DDS file: the reader refuses them, or returns exactly the
// level-0 image its header describes, taken from inside the file.
#include "fuzz_check.h"
#include "render/dds_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

using namespace vantreval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> file(data, size);
    DDSCheck check = DDSCheck::unreadable;
    const DDSImage image = readDDS(file, &check);
    FUZZ_REQUIRE(static_cast<bool>(image) == (check == DDSCheck::ok));
    if (!image) return 0;

    // The layout is worked out a second time from the head alone, with the full file size passed
    // beside it, to check the reader's answer against.
    const DDSLayout layout = inspectDDS(file.first(std::min(size, ddsHeadBytes)), size);
    FUZZ_REQUIRE(image.width >= 1 && image.width <= maxDdsExtent);
    FUZZ_REQUIRE(image.height >= 1 && image.height <= maxDdsExtent);
    const std::size_t blockBytes = image.format == compressedRgbaDxt1 ? 8 : 16;
    FUZZ_REQUIRE(image.format == compressedRgbaDxt1 || image.format == compressedRgbaDxt3 ||
                 image.format == compressedRgbaDxt5);
    // Sizes round up to whole 4 x 4 blocks: a 5 x 4 DXT1 image has 2 x 1 blocks, so 16 bytes. The
    // product is formed in size_t.
    FUZZ_REQUIRE(image.size ==
                 std::size_t{(image.width + 3) / 4} * ((image.height + 3) / 4) * blockBytes);
    FUZZ_REQUIRE(image.data.size() == image.size);
    // Has to hold before the next check, which reads that many bytes from the offset onwards.
    FUZZ_REQUIRE(layout.dataOffset + std::size_t{image.size} <= size);
    FUZZ_REQUIRE(std::equal(image.data.begin(), image.data.end(), data + layout.dataOffset));
    return 0;
}
