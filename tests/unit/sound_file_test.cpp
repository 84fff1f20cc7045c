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

} // namespace
