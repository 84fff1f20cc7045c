/*
 * Turns float samples into WAV or Ogg Vorbis bytes held in memory. Both encoders pass a writing
 * callback to encode(), which points libsndfile at a MemoryFile through the five I/O functions and
 * closes the handle before the bytes are taken. The Ogg path then walks the finished pages and
 * replaces their serial numbers and checksums. Encoding failures are reported on std::cerr and
 * come back as an empty optional.
 */
#include "assetgen/sounds/sound_encoder.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace assetgen {
namespace {

// libsndfile's virtual I/O into a growing string.
struct MemoryFile {
    std::string bytes;
    // May lie past the end after a seek: reads then return 0 bytes, and a write fills the gap with
    // zeros.
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? file->position
                                                 : static_cast<sf_count_t>(file->bytes.size());
    file->position = std::max<sf_count_t>(0, base + offset);
    return file->position;
}
sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(size - file->position, 0, count);
    std::memcpy(out, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}
sf_count_t memoryWrite(const void* in, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(file->position + count);
    // Grows only when the write runs past the end. After a seek back, bytes are overwritten in
    // place and the tail stays, which libsndfile needs to complete the WAV header once the length
    // is known.
    if (file->bytes.size() < end) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, in, static_cast<std::size_t>(count));
    file->position += count;
    return count;
}
sf_count_t memoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

template <typename Write>
std::optional<std::string> encode(int format, int channels, int sampleRate, Write write) {
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    // `file` reaches the callbacks as their `user` pointer, so it must stay alive and in place
    // until sf_close.
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sound) {
        std::cerr << "assetgen: libsndfile cannot encode: " << sf_strerror(nullptr) << std::endl;
        return std::nullopt;
    }
    const bool written = write(sound);
    // Closed on failure too, so the handle does not leak. Closing also writes out what the codec
    // still holds, so the bytes are complete only afterwards.
    sf_close(sound);
    if (!written) {
        std::cerr << "assetgen: libsndfile did not take every sample" << std::endl;
        return std::nullopt;
    }
    return std::move(file.bytes);
}

// CRC-32 as Ogg uses it: high bit first, starting at 0, with no final inversion, so the common
// reflected CRC-32 gives other values. Table entry 1 reaches the top bit after seven shifts and
// becomes 0x04c11db7 on the eighth.
std::uint32_t oggCrc(const unsigned char* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// Stores the low byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
void putLittle32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

std::optional<std::string> encodeWav16(const std::vector<float>& interleaved, int channels,
                                       int sampleRate) {
    // Rounded here rather than by the library, whose conversion may dither.
    std::vector<short> pcm(interleaved.size());
    // The clamp keeps the cast within a short. Full scale maps to -32767 and 32767, and 0.5 gives
    // 16383.5, which rounds away from zero to 16384.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] =
            static_cast<short>(std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f));
    // Counts whole frames, so `channels` must not be 0.
    const auto frames = static_cast<sf_count_t>(pcm.size() / static_cast<std::size_t>(channels));
    return encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, sampleRate, [&](SNDFILE* sound) {
        return sf_writef_short(sound, pcm.data(), frames) == frames;
    });
}

std::optional<std::string> encodeOggVorbis(const std::vector<float>& interleaved, int channels,
                                           int sampleRate, double quality) {
    const auto frames =
        static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels));
    auto bytes =
        encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, sampleRate, [&](SNDFILE* sound) {
            // libsndfile accepts the quality only before the first samples are written.
            double q = quality;
            sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
            // In blocks: libvorbis takes each write onto its stack at once.
            constexpr sf_count_t block = 4096;
            // `at` counts frames but the pointer moves by samples, hence `at * channels`. 10000
            // frames go out as 4096, 4096 and 1808.
            for (sf_count_t at = 0; at < frames; at += block) {
                const sf_count_t n = std::min(block, frames - at);
                if (sf_writef_float(sound, interleaved.data() + at * channels, n) != n)
                    return false;
            }
            return true;
        });
    if (bytes && !fixOggSerial(*bytes, 0x56414e54u)) {
        std::cerr << "assetgen: the Ogg encoder wrote pages that do not parse" << std::endl;
        return std::nullopt;
    }
    return bytes;
}

// Only fixed-size fields are overwritten, so the length and the page positions stay the same.
// Empty input succeeds; on false, the pages before the bad one have already been changed.
bool fixOggSerial(std::string& bytes, unsigned serial) {
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Page header: "OggS", version, flags, granule (8), serial (4),
        // sequence (4), checksum (4), segment count, segment sizes.
        if (bytes.size() - at < 27 || std::memcmp(data + at, "OggS", 4) != 0) return false;
        const std::size_t segments = data[at + 26];
        if (bytes.size() - at < 27 + segments) return false;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += data[at + 27 + i];
        const std::size_t pageSize = 27 + segments + body;
        if (bytes.size() - at < pageSize) return false;
        putLittle32(data + at + 14, serial);
        // The checksum covers the whole page with its own four bytes taken as zero, so the new
        // serial goes in first and the old checksum is cleared before the CRC runs.
        putLittle32(data + at + 22, 0);
        putLittle32(data + at + 22, oggCrc(data + at, pageSize));
        at += pageSize;
    }
    return true;
}

} // namespace assetgen
