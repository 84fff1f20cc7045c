#include "framework/audio/sound_file.h"

#include "framework/regular_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantreval::audio {
namespace {

// Files are read whole first, so a fuzzer and the game share one decoder.
// The music, the largest, is a few hundred kilobytes.
constexpr std::uintmax_t largestFileBytes = 32u << 20;

struct MemoryReader {
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t readerLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}
sf_count_t readerSeek(sf_count_t offset, int whence, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(reader->bytes.size());
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader->position : size;
    reader->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return reader->position;
}
sf_count_t readerRead(void* out, sf_count_t count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(reader->bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(size - reader->position, 0, count);
    std::memcpy(out, reader->bytes.data() + reader->position, static_cast<std::size_t>(n));
    reader->position += n;
    return n;
}
sf_count_t readerWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t readerTell(void* user) {
    return static_cast<MemoryReader*>(user)->position;
}

struct SoundHandle {
    SNDFILE* file = nullptr;
    ~SoundHandle() {
        if (file) sf_close(file);
    }
};

} // namespace

std::variant<PcmSound, std::string> decodeSound(std::string_view bytes) {
    SF_VIRTUAL_IO io{readerLength, readerSeek, readerRead, readerWrite, readerTell};
    MemoryReader reader{bytes};
    SF_INFO info{};
    SoundHandle handle{sf_open_virtual(&io, SFM_READ, &info, &reader)};
    if (!handle.file)
        return std::string("is not a sound file libsndfile can read (") + sf_strerror(nullptr) + ")";
    if (info.channels != 1 && info.channels != 2)
        return "has " + std::to_string(info.channels) + " channels (1 or 2 are used)";
    if (info.samplerate < 8000 || info.samplerate > 192000)
        return "has a sample rate of " + std::to_string(info.samplerate) + " Hz";
    // An Ogg stream cut short has no last page to tell its length.
    if (info.frames == SF_COUNT_MAX)
        return std::string("is truncated or damaged: its length cannot be found");
    if (info.frames <= 0) return std::string("holds no samples");
    if (static_cast<double>(info.frames) > longestSoundSeconds * info.samplerate)
        return std::string("claims to be longer than ten minutes");
    // A header that claims more than the file holds: libsndfile plays what
    // is there and notes the claim in its log ("... (should be ...)").
    std::string log(4096, '\0');
    sf_command(handle.file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    if (log.find("should be") != std::string::npos)
        return std::string("is truncated or damaged: its header claims more than the file holds");
    PcmSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    // The header's length is a claim: room is made for no more samples than
    // the file has bytes (an uncompressed sample takes at least one), and the
    // rest grows with what really decodes.
    sound.samples.reserve(static_cast<std::size_t>(
        std::min<sf_count_t>(info.frames * info.channels, static_cast<sf_count_t>(bytes.size()))));
    // Read as floats in -1..1 whatever the file holds (libsndfile would read
    // float files as integers without scaling them), then rounded.
    sf_count_t read = 0;
    std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
    while (read < info.frames) {
        const sf_count_t got = sf_readf_float(handle.file, block.data(), 4096);
        if (got <= 0) break;
        const auto count =
            static_cast<std::size_t>(std::min(got, info.frames - read) * info.channels);
        for (std::size_t i = 0; i < count; ++i)
            sound.samples.push_back(static_cast<std::int16_t>(
                std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f)));
        read += got;
    }
    if (read <= 0) return std::string("is damaged: no samples could be decoded");
    if (read < info.frames)
        return "is truncated: " + std::to_string(read) + " of " + std::to_string(info.frames) +
               " samples could be decoded";
    if (sf_error(handle.file) != SF_ERR_NO_ERROR)
        return std::string("is damaged (") + sf_strerror(handle.file) + ")";
    return sound;
}

std::variant<PcmSound, std::string> readSoundFile(const std::filesystem::path& path) {
    FileReading file = readRegularFile(path, largestFileBytes, "a sound");
    if (file.outcome == FileReading::Outcome::missing) return std::string("is missing");
    if (!file.read()) return std::move(file.problem);
    return decodeSound(file.bytes);
}

} // namespace vantreval::audio
