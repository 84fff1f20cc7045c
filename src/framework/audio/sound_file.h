#pragma once
// Reads a sound file (WAV, Ogg Vorbis, whatever libsndfile knows) into 16-bit
// samples at start-up. A file that is missing, damaged or absurd gives an
// error text instead: sounds are never worth stopping the game for.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantreval::audio {

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;                  // 1 or 2
    std::vector<std::int16_t> samples; // interleaved
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Longest sound taken (the music is about a minute).
inline constexpr double longestSoundSeconds = 600.0;

// The decoded sound, or why it cannot be used.
std::variant<PcmSound, std::string> decodeSound(std::string_view bytes);
std::variant<PcmSound, std::string> readSoundFile(const std::filesystem::path& path);

} // namespace vantreval::audio
