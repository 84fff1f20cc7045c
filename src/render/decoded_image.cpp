#include "render/decoded_image.h"

#include "framework/regular_file.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace vantreval {
namespace {

// Our largest picture, a sky face, is a few megabytes.
constexpr std::uintmax_t largestPictureBytes = 64u << 20;

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// stb_image makes room for a PNG data chunk as large as the chunk claims
// before it notices the file is shorter, so 80 bytes could reserve a
// gigabyte. A PNG whose chunks claim more than the file holds is refused here.
bool pngChunksFitTheFile(std::span<const unsigned char> file) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) return true;
    std::size_t offset = 8;
    // Each chunk: length, type, data, checksum. Whatever follows the end chunk is
    // never read.
    while (file.size() - offset >= 8) {
        const std::uint32_t length = bigEndian32(file.data() + offset);
        if (length > file.size() - offset - 8) return false;
        if (std::equal(file.data() + offset + 4, file.data() + offset + 8, "IEND")) break;
        offset += 12 + std::size_t{length};
        if (offset >= file.size()) break;
    }
    return true;
}

// stb_image 2.27 builds a JPEG Huffman table from the 16 code counts in the
// file without checking that they add up to at most 256 symbols, and writes
// past the table when they do not. The file's segments are walked here the
// way the decoder walks them, and every Huffman table is checked first.
bool jpegHuffmanTablesFit(std::span<const unsigned char> file) {
    // The decoder takes any number of FF fill bytes before the start marker.
    std::size_t start = 0;
    while (start < file.size() && file[start] == 0xFF)
        ++start;
    if (start == 0 || start >= file.size() || file[start] != 0xD8) return true;
    // Past the end the decoder reads zeros.
    const auto byteAt = [&](std::size_t at) -> unsigned int {
        return at < file.size() ? file[at] : 0;
    };
    std::size_t at = start + 1;
    while (at + 1 < file.size()) {
        const unsigned int code = file[at + 1];
        // Scan data, stuffed zeros, fill bytes, restarts: on to the next marker.
        if (file[at] != 0xFF || code == 0x00 || code == 0xFF || code == 0x01 || code == 0xD8 ||
            (code >= 0xD0 && code <= 0xD7)) {
            ++at;
            continue;
        }
        if (code == 0xD9) break; // end of image
        const std::size_t segment = byteAt(at + 2) << 8 | byteAt(at + 3);
        if (code != 0xC4) {
            at += 2 + segment;
            continue;
        }
        // A Huffman segment: tables of one class byte, 16 counts and the symbols.
        long remaining = static_cast<long>(segment) - 2;
        at += 4;
        while (remaining > 0) {
            const unsigned int table = byteAt(at++);
            if (table >> 4 > 1 || (table & 15) > 3) return true; // the decoder stops here
            unsigned int symbols = 0;
            for (int length = 0; length < 16; ++length)
                symbols += byteAt(at++);
            if (symbols > 256) return false;
            at += symbols;
            remaining -= 17 + static_cast<long>(symbols);
        }
        if (remaining != 0) return true; // the decoder stops at a segment that does not add up
    }
    return true;
}

// The three numbers of a binary PNM header (width, height, largest value),
// read the way stb_image 2.27 reads them; `overflow` when one goes beyond an
// int, which the decoder does not check. None for any other file.
struct PnmNumbers {
    long long width = 0, height = 0, maxValue = 0;
    bool overflow = false;
};

std::optional<PnmNumbers> readPnmNumbers(std::span<const unsigned char> file) {
    if (file.size() < 2 || file[0] != 'P' || (file[1] != '5' && file[1] != '6'))
        return std::nullopt;
    std::size_t at = 2;
    // Past the end the decoder reads zeros.
    const auto next = [&]() -> char {
        return at < file.size() ? static_cast<char>(file[at++]) : 0;
    };
    const auto atEnd = [&] { return at >= file.size(); };
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    PnmNumbers numbers;
    char c = next();
    for (long long* number : {&numbers.width, &numbers.height, &numbers.maxValue}) {
        for (;;) { // whitespace and comment lines
            while (!atEnd() && isSpace(c))
                c = next();
            if (atEnd() || c != '#') break;
            while (!atEnd() && c != '\n' && c != '\r')
                c = next();
        }
        while (!atEnd() && c >= '0' && c <= '9') {
            *number = *number * 10 + (c - '0');
            if (*number > INT_MAX) {
                numbers.overflow = true;
                return numbers;
            }
            c = next();
        }
    }
    return numbers;
}

} // namespace

DecodedImage decodeImage(const std::string& path, const std::function<int(int)>& channelsFor) {
    const FileReading file = readRegularFile(path, largestPictureBytes, "a picture");
    if (!file.read()) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
    return decodeImage(std::span(bytes, file.bytes.size()), channelsFor);
}

std::optional<ImageHeader> readImageHeader(std::span<const unsigned char> file) {
    if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    if (!pngChunksFitTheFile(file) || !jpegHuffmanTablesFit(file)) return std::nullopt;
    if (const auto pnm = readPnmNumbers(file); pnm && pnm->overflow) return std::nullopt;
    ImageHeader header;
    if (!stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &header.width,
                               &header.height, &header.channels))
        return std::nullopt;
    if (header.width <= 0 || header.height <= 0 || header.width > maxImageExtent ||
        header.height > maxImageExtent)
        return std::nullopt;
    return header;
}

DecodedImage decodeImage(std::span<const unsigned char> file,
                         const std::function<int(int)>& channelsFor) {
    DecodedImage image;
    const std::optional<ImageHeader> header = readImageHeader(file);
    if (!header) return image;
    const int wanted = channelsFor(header->channels);
    // stb_image 2.27 converts a 16-bit PNM to another channel count as if it
    // held 8-bit samples and then reads past the converted pixels.
    if (const auto pnm = readPnmNumbers(file);
        pnm && pnm->maxValue > 255 && wanted != 0 && wanted != header->channels)
        return image;
    stbi_set_flip_vertically_on_load_thread(0);
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    unsigned char* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()),
                                                  &width, &height, &fileChannels, wanted);
    if (!pixels) return image;
    image.pixels = {pixels, stbi_image_free};
    image.width = width;
    image.height = height;
    image.fileChannels = fileChannels;
    image.channels = wanted;
    return image;
}

} // namespace vantreval
