#pragma once
// An image decoded by stb_image, freed with its owner. The caller picks the
// channel count it can upload from the file's own count, so pictures with an
// unexpected count (grey, grey + alpha) are converted by the decoder instead
// of being read past their end.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vantreval {

// Larger pictures exist nowhere in the game (the largest is 512 x 512). A
// header claiming more is refused before decoding: a few bytes of it could
// otherwise make the decoder fill gigabytes.
inline constexpr int maxImageExtent = 4096;

struct DecodedImage {
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, nullptr};
    int width = 0;
    int height = 0;
    int fileChannels = 0; // as stored in the file
    int channels = 0;     // as held in `pixels`

    explicit operator bool() const { return pixels != nullptr; }
};

struct ImageHeader {
    int width = 0;
    int height = 0;
    int channels = 0; // as stored in the file, 1 to 4
};

// What the file's header says, without decoding; none for a file the decoder
// cannot read or must not see, and for one larger than maxImageExtent on a side.
std::optional<ImageHeader> readImageHeader(std::span<const unsigned char> file);

// `channelsFor` maps the file's channel count (1 to 4) to the count wanted in
// memory. First row of the file first; nothing is flipped. Empty when the file
// cannot be decoded or is larger than maxImageExtent on a side.
DecodedImage decodeImage(const std::string& path, const std::function<int(int)>& channelsFor);

// The same from a whole file held in memory.
DecodedImage decodeImage(std::span<const unsigned char> file,
                         const std::function<int(int)>& channelsFor);

} // namespace vantreval
