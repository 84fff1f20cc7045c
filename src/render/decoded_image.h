#pragma once
// An image decoded by stb_image, freed with its owner. The caller picks the
// channel count it can upload from the file's own count, so pictures with an
// unexpected count (grey, grey + alpha) are converted by the decoder instead
// of being read past their end.
#include <functional>
#include <memory>
#include <string>

namespace vantreval {

struct DecodedImage {
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, nullptr};
    int width = 0;
    int height = 0;
    int fileChannels = 0; // as stored in the file
    int channels = 0;     // as held in `pixels`

    explicit operator bool() const { return pixels != nullptr; }
};

// `channelsFor` maps the file's channel count (1 to 4) to the count wanted in
// memory. First row of the file first; nothing is flipped.
DecodedImage decodeImage(const std::string& path, const std::function<int(int)>& channelsFor);

} // namespace vantreval
