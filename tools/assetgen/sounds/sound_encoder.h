#pragma once
// Encodes generated samples into file bytes with libsndfile: 16-bit PCM WAV
// for effects, Ogg Vorbis for loops. The bytes are the same on every run.
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// `interleaved` holds `channels` samples per frame in [-1, 1].
std::optional<std::string> encodeWav16(const std::vector<float>& interleaved, int channels,
                                       int sampleRate);
std::optional<std::string> encodeOggVorbis(const std::vector<float>& interleaved, int channels,
                                           int sampleRate, double quality);

// libsndfile gives each Ogg stream a serial number from the clock; this sets
// every page's serial to `serial` and fixes its checksum, so reruns match.
bool fixOggSerial(std::string& bytes, unsigned serial);

} // namespace assetgen
