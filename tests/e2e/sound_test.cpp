// The real game and OpenAL's back ends: without any it says so on one line
// and plays on; with the wave writer a few seconds of the demo leave a file
// that holds sound.
#include "framework/audio/sound_file.h"
#include "support/game_tree.h"
#include "support/x11_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using namespace vantreval::testing;

// Both tests write these settings into their own scratch tree before the run.
const char* const smallWindow = "[window]\nwidth = 320\nheight = 180\n";
const char* const smallQuality = "[quality]\nprofile = low\nshadow_map_width = 512\n"
                                 "shadow_map_height = 512\nbloom_passes = 3\nbloom_downscale = 4\n";

// Counts matches that do not overlap, as the search resumes after the whole match: "aa" is found
// once in "aaa". `part` must not be empty, or the search would never move on.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

TEST(GameSound, WithoutAnyBackEndSaysSoundIsOffOnOneLineAndPlaysOn) {
    GameTree scratch;
    scratch.writeSettings(smallWindow, smallQuality);
    const ChildResult result = scratch.playAndEscape({}, 2s, {"ALSOFT_DRIVERS=none"});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    // The count also catches a second sound line with other words, which the substring check below
    // would let through.
    EXPECT_EQ(count(result.output, "Sound: "), 1u) << result.output;
    EXPECT_THAT(result.output,
                HasSubstr("\nSound: off, no sound device could be opened; the game plays on "
                          "without sound\n"));
}

TEST(GameSound, TheDemoThroughTheWaveWriterLeavesAFileThatIsNotSilent) {
    GameTree scratch;
    scratch.writeSettings(smallWindow, smallQuality);
    const std::string wave = (scratch.tree.path() / "mix.wav").string();
    // The wave writer takes its output path from this configuration, so it must be written before
    // the game starts with ALSOFT_CONF naming it.
    const std::string conf = scratch.tree.write("alsoft.conf", "[wave]\nfile = " + wave + "\n");
    const ChildResult result =
        scratch.playAndEscape({"--demo"}, 4s, {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Sound: "))) << "opened and read all";
    const auto mix = vantreval::audio::readSoundFile(wave);
    // Stops the test with the reader's error text; the std::get below would throw if no sound was
    // held.
    ASSERT_TRUE(std::holds_alternative<vantreval::audio::PcmSound>(mix))
        << std::get<std::string>(mix);
    const auto& pcm = std::get<vantreval::audio::PcmSound>(mix);
    // More frames than the rate means over one second: at 48000 Hz, at least 48001 frames.
    EXPECT_GT(pcm.frames(), static_cast<std::size_t>(pcm.sampleRate)) << "at least a second";
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t v : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    std::cout << "wave writer: " << pcm.frames() << " frames at " << pcm.sampleRate << " Hz, peak "
              << peak << " of 32767" << std::endl;
    // One sample above 300, about 1% of full scale, is enough.
    EXPECT_GT(peak, 300) << "the lava, the torch and the music are heard";
}

} // namespace
