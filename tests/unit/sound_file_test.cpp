// The game's sound reader on good and hostile bytes: each bad file is an
// error text (for one line naming it), never a crash or a huge allocation.
#include "assetgen/sounds/sound_encoder.h"
#include "framework/audio/sound_file.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using vantreval::audio::decodeSound;
using vantreval::audio::PcmSound;
using vantreval::testing::TempTree;

std::vector<float> tone(int frames, int channels) {
    std::vector<float> s(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    return s;
}

std::string wav(int frames, int channels = 1) {
    return *assetgen::encodeWav16(tone(frames, channels), channels, 22050);
}

// Overwrites a 16- or 32-bit little-endian field of the WAV header.
std::string withField(std::string bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

TEST(SoundFile, ReadsWavAndOggAsWritten) {
    const auto mono = decodeSound(wav(1000));
    ASSERT_TRUE(std::holds_alternative<PcmSound>(mono)) << std::get<std::string>(mono);
    const PcmSound& pcm = std::get<PcmSound>(mono);
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.channels, 1);
    ASSERT_EQ(pcm.frames(), 1000u);
    EXPECT_NEAR(pcm.samples[10], std::lround(0.5f * std::sin(0.5f) * 32767.0f), 1);

    // Float samples (as a player's own file or OpenAL's wave writer may hold)
    // come out at full scale, not as near-zero integers.
    const TempTree tree;
    const std::string floatFile = tree.file("float.wav");
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* out = sf_open(floatFile.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    const std::vector<float> samples = tone(100, 1);
    sf_writef_float(out, samples.data(), 100);
    sf_close(out);
    const auto floats = vantreval::audio::readSoundFile(floatFile);
    ASSERT_TRUE(std::holds_alternative<PcmSound>(floats)) << std::get<std::string>(floats);
    EXPECT_NEAR(std::get<PcmSound>(floats).samples[10], std::get<PcmSound>(mono).samples[10], 2);

    const auto ogg = decodeSound(*assetgen::encodeOggVorbis(tone(44100, 2), 2, 44100, 0.4));
    ASSERT_TRUE(std::holds_alternative<PcmSound>(ogg)) << std::get<std::string>(ogg);
    EXPECT_EQ(std::get<PcmSound>(ogg).channels, 2);
    EXPECT_EQ(std::get<PcmSound>(ogg).frames(), 44100u);
}

TEST(SoundFile, HostileBytesGiveAReasonInsteadOfSamples) {
    const std::string good = wav(4000);
    std::string random(3000, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>(i * 131 + 7);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a sound file"},
        {"not audio", random, "not a sound file"},
        {"header only", good.substr(0, 44), "holds no samples"},
        {"cut to half", good.substr(0, good.size() / 2), "truncated"},
        {"five channels", withField(good, 22, 5, 2), "channels"},
        {"no sample rate", withField(good, 24, 0, 4), ""},
        {"absurd sample rate", withField(good, 24, 4000000, 4), ""},
        {"absurd data length", withField(good, 40, 0x7ffffff0u, 4), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = decodeSound(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_THAT(std::get<std::string>(result), HasSubstr(c.reason));
    }
}

TEST(SoundFile, AFileThatIsNotThereIsMissing) {
    const auto result = vantreval::audio::readSoundFile("/nonexistent/sound.wav");
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), "is missing");
}

// A header that claims ten minutes of 192 kHz stereo, followed by a few
// samples of silence, in each of three formats that state a length.
std::string bigEndian32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string littleEndian32(std::uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
constexpr std::uint32_t claimedFrames = 600u * 192000u;

std::string lyingAu() {
    return ".snd" + bigEndian32(24) + bigEndian32(claimedFrames * 4) + bigEndian32(3) +
           bigEndian32(192000) + bigEndian32(2) + std::string(64, '\0');
}

// FLAC's stream information: block sizes, frame sizes, 20 bits of rate, 3 of
// channels - 1, 5 of bits - 1, 36 of the total samples, then a digest; no
// audio frames follow.
std::string lyingFlac() {
    std::string info = std::string("\x10\x00\x10\x00", 4) + std::string(6, '\0');
    const std::uint64_t packed = (std::uint64_t{192000} << 44) | (std::uint64_t{1} << 41) |
                                 (std::uint64_t{15} << 36) | claimedFrames;
    for (int shift = 56; shift >= 0; shift -= 8)
        info += static_cast<char>(packed >> shift);
    info += std::string(16, '\0');
    return "fLaC" + std::string("\x80\x00\x00\x22", 4) + info + std::string(64, '\0');
}

std::string lyingWav() {
    const std::string format = std::string("fmt ") + littleEndian32(16) +
                               std::string("\x01\x00\x02\x00", 4) + littleEndian32(192000) +
                               littleEndian32(192000 * 4) + std::string("\x04\x00\x10\x00", 4);
    const std::string body =
        "WAVE" + format + "data" + littleEndian32(claimedFrames * 4) + std::string(64, '\0');
    return "RIFF" + littleEndian32(static_cast<std::uint32_t>(body.size())) + body;
}

// The bytes' decoding in a child whose address space may grow by `headroom`
// at most: true when it came back (with samples or a reason) within it.
bool decodesWithin(const std::string& bytes, std::size_t headroom) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::ifstream status("/proc/self/statm");
        std::size_t pages = 0;
        status >> pages;
        const rlimit limit{pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom,
                           RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        try {
            const auto result = decodeSound(bytes);
            ::_exit(std::holds_alternative<std::string>(result) ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SoundFile, AHeaderThatLiesAboutItsLengthCostsNoMoreThanTheFileHolds) {
    // The claim alone would take 439 MiB of samples.
    for (const auto& [name, bytes] : {std::pair{"AU", lyingAu()}, std::pair{"FLAC", lyingFlac()},
                                      std::pair{"WAV", lyingWav()}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(decodesWithin(bytes, std::size_t{64} << 20));
    }
}

} // namespace
