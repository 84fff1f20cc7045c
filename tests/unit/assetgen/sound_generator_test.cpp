// The generated sounds: the same bytes on every run, headroom, no offset, no
// NaN, and loops that join their end to their start without a click.
#include "app/game/sound_cues.h"
#include "assetgen/sounds/sound_designs.h"
#include "assetgen/sounds/sound_encoder.h"
#include "assetgen/sounds/synth.h"
#include "framework/audio/sound_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vantreval::Sound;
using vantreval::soundCount;
using vantreval::soundEntry;
using vantreval::testing::readFile;
using vantreval::testing::TempTree;

// Puts each sound of the game's table through two stages: the float samples that designSound
// returns, and the files generateSounds writes, read back by the game's own decoder. Both tests
// count i from 0 to soundCount and cast it to Sound, so a new table entry is covered without a
// change here. Both judge a loop with steps(), which takes float or decoded samples alike. A last
// test feeds the Ogg serial fix bytes it must refuse.
std::string soundName(Sound sound) {
    return soundEntry(sound).file;
}

// The largest step between neighbouring samples of one channel, inside the
// sound and across its seam (last sample to first).
struct Steps {
    float inside = 0.0f;
    float seam = 0.0f;
};
template <typename Sample>
Steps steps(const std::vector<Sample>& interleaved, int channels, int channel) {
    // Samples of one frame lie side by side, so channel c of frame f is at f * channels + c: in
    // stereo, frame 3 of channel 1 is index 7. Needs at least one frame, since frames - 1 would
    // wrap round on none.
    Steps s;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    const auto at = [&](std::size_t frame) {
        return static_cast<float>(interleaved[frame * static_cast<std::size_t>(channels) +
                                              static_cast<std::size_t>(channel)]);
    };
    for (std::size_t i = 1; i < frames; ++i)
        s.inside = std::max(s.inside, std::fabs(at(i) - at(i - 1)));
    // The jump a listener hears when the loop starts over. It is judged against the sound's own
    // largest step, so a noisy loop may have a larger seam than a smooth one.
    s.seam = std::fabs(at(0) - at(frames - 1));
    return s;
}

TEST(SoundGenerator, EverySoundHasHeadroomNoOffsetNoNanAndLoopsWithoutASeam) {
    for (std::size_t i = 0; i < soundCount; ++i) {
        const auto sound = static_cast<Sound>(i);
        SCOPED_TRACE(soundName(sound));
        const assetgen::GeneratedSound generated = assetgen::designSound(sound);
        ASSERT_FALSE(generated.interleaved.empty());
        EXPECT_EQ(generated.loop, soundEntry(sound).loop);
        EXPECT_EQ(generated.channels, sound == Sound::musicLoop ? 2 : 1)
            << "effects are mono, which OpenAL places in space";
        float peak = 0.0f;
        double sum = 0.0;
        bool finite = true;
        for (float v : generated.interleaved) {
            // Checked apart from the peak because std::max(peak, NaN) keeps peak: the comparison
            // with NaN is false, so the peak alone would not show it.
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        ASSERT_TRUE(finite);
        EXPECT_LE(peak, 0.9f) << "no headroom";
        EXPECT_GE(peak, 0.3f) << "too quiet to be heard over the others";
        EXPECT_LT(std::fabs(sum / static_cast<double>(generated.interleaved.size())), 1e-3)
            << "offset";
        for (int c = 0; c < generated.channels; ++c) {
            const Steps s = steps(generated.interleaved, generated.channels, c);
            if (generated.loop)
                EXPECT_LE(s.seam, s.inside) << "the loop clicks at its seam";
            else
                EXPECT_LT(std::fabs(generated.interleaved.back()), 1e-3f) << "ends with a click";
        }
        // A sound ends by fading: its last 20 ms at least 30 dB under its
        // loudest 20 ms, not cut off while still loud (the fall's rushing air).
        if (!generated.loop) {
            // 20 ms as a count of interleaved samples: at 44100 Hz that is 882 for mono.
            const std::size_t window =
                static_cast<std::size_t>(assetgen::synth::sampleRate / 50 * generated.channels);
            const auto rms = [&](std::size_t from) {
                double sum = 0.0;
                for (std::size_t i = from; i < from + window; ++i)
                    sum += static_cast<double>(generated.interleaved[i]) * generated.interleaved[i];
                return std::sqrt(sum / static_cast<double>(window));
            };
            // The tail starts at size - window, which would wrap round for a sound shorter than
            // that.
            ASSERT_GT(generated.interleaved.size(), window);
            double loudest = 0.0;
            // Windows overlap by three quarters, so a short loud moment is not split between two
            // of them and underrated.
            for (std::size_t at = 0; at + window <= generated.interleaved.size(); at += window / 4)
                loudest = std::max(loudest, rms(at));
            const double tail = rms(generated.interleaved.size() - window);
            // The floor of 1e-9 keeps the logarithm finite for a tail of zeros: with a loudest
            // window of 0.1 the result is -160 dB.
            EXPECT_LT(20.0 * std::log10(std::max(tail, 1e-9) / loudest), -30.0)
                << "stops dead instead of fading";
        }
    }
}

TEST(SoundGenerator, TwoRunsWriteTheSameBytesWhichDecodeAsWritten) {
    TempTree first, second;
    ASSERT_TRUE(assetgen::generateSounds({first.path()}));
    ASSERT_TRUE(assetgen::generateSounds({second.path()}));
    for (std::size_t i = 0; i < soundCount; ++i) {
        const auto sound = static_cast<Sound>(i);
        SCOPED_TRACE(soundName(sound));
        const std::string bytes = readFile(first.path() / soundEntry(sound).file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, readFile(second.path() / soundEntry(sound).file));
        // The game's reader takes what the generator wrote; Ogg loops stay
        // seamless through the encoder.
        const auto decoded = vantreval::audio::decodeSound(bytes);
        // The other alternative of the variant is the decoder's message; it is fetched only when
        // the assertion fails.
        ASSERT_TRUE(std::holds_alternative<vantreval::audio::PcmSound>(decoded))
            << std::get<std::string>(decoded);
        const auto& pcm = std::get<vantreval::audio::PcmSound>(decoded);
        const assetgen::GeneratedSound generated = assetgen::designSound(sound);
        EXPECT_EQ(pcm.samples.size(), generated.interleaved.size());
        EXPECT_EQ(pcm.sampleRate, 44100);
        if (generated.loop) {
            for (int c = 0; c < pcm.channels; ++c) {
                // Only the ratio of seam to inner step counts, so the decoded samples' different
                // scale does not matter.
                const Steps s = steps(pcm.samples, pcm.channels, c);
                EXPECT_LE(s.seam, s.inside) << "the decoded loop clicks at its seam";
            }
        }
    }
}

// An Ogg page begins with "OggS" and a header of at least 27 bytes. The first string has another
// signature, the second the right one but nothing after it.
TEST(SoundGenerator, OggSerialFixRefusesBytesThatAreNotPages) {
    std::string notOgg = "RIFF0000WAVEfmt ";
    EXPECT_FALSE(assetgen::fixOggSerial(notOgg, 1));
    std::string cut = "OggS";
    EXPECT_FALSE(assetgen::fixOggSerial(cut, 1));
}

} // namespace
