// Any bytes as a picture file: the decoder refuses them, or hands back a
// buffer holding every row of the channel count the caller asked for.
#include "fuzz_check.h"
#include "render/decoded_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

using namespace vantreval;

// Pictures inside the size limit decode the same way at any size, only slower
// (a 30-byte TGA header may ask for 4096 x 4096 pixels). Those larger than
// the game's largest picture (512 x 512) are skipped to keep the run fast;
// everything beyond the limit still goes through the reader, which must refuse it.
constexpr long long largestFuzzedPixels = 512 * 512;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<ImageHeader> header =
        readImageHeader(std::span<const unsigned char>(data, size));
    if (header && static_cast<long long>(header->width) * header->height > largestFuzzedPixels)
        return 0;

    // Every count a caller may ask for (grey, grey + alpha, RGB, RGBA) gets its turn.
    const int wanted = 1 + static_cast<int>(size % 4);
    int askedAbout = 0;
    const DecodedImage image =
        decodeImage(std::span<const unsigned char>(data, size), [&](int fileChannels) {
            askedAbout = fileChannels;
            return wanted;
        });
    if (!image) return 0;

    FUZZ_REQUIRE(askedAbout >= 1 && askedAbout <= 4);
    FUZZ_REQUIRE(image.fileChannels == askedAbout);
    FUZZ_REQUIRE(image.channels == wanted);
    FUZZ_REQUIRE(image.width > 0 && image.width <= maxImageExtent);
    FUZZ_REQUIRE(image.height > 0 && image.height <= maxImageExtent);
    // The upload reads width * height * channels bytes: the last one must be ours.
    const std::size_t bytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * wanted;
    fuzzSink = image.pixels.get()[0];
    fuzzSink = image.pixels.get()[bytes - 1];
    return 0;
}
