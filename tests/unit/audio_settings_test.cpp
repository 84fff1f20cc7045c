// The [audio] section: defaults, the player's values, one line for a value
// that cannot be used, and the perceptual curve.
#include "assetgen/files/plain_files.h"
#include "framework/audio/audio_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using namespace vantreval;
using namespace vantreval::audio;

// An absent key must count as normal and not as a mistake, so the message stream has to stay
// empty. Only the order of the levels is held here, so the defaults can be retuned as long as
// music stays below effects.
TEST(AudioSettings, DefaultsPutMusicUnderEffectsAndTheBackgroundUnderFull) {
    std::ostringstream messages;
    const AudioSettings s = readAudioSettings(SettingsFile::fromText(""), messages);
    EXPECT_EQ(messages.str(), "");
    EXPECT_LT(s.music, s.effects);
    EXPECT_LT(s.volumeUnfocused, 1.0f);
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.device, "");
}

TEST(AudioSettings, TheShippedFileSaysWhatTheGameDoesWithoutIt) {
    std::ostringstream messages;
    const AudioSettings shipped =
        readAudioSettings(SettingsFile::fromText(assetgen::windowSettingsText()), messages);
    EXPECT_EQ(messages.str(), "");
    // The comparisons are exact, so a default changed in the struct but not in the generated text,
    // or the other way round, fails here.
    const AudioSettings defaults;
    EXPECT_EQ(shipped.master, defaults.master);
    EXPECT_EQ(shipped.effects, defaults.effects);
    EXPECT_EQ(shipped.ambience, defaults.ambience);
    EXPECT_EQ(shipped.music, defaults.music);
    EXPECT_EQ(shipped.mute, defaults.mute);
    EXPECT_EQ(shipped.volumeUnfocused, defaults.volumeUnfocused);
    EXPECT_EQ(shipped.device, defaults.device);
}

TEST(AudioSettings, ReadsEveryKeyAndReportsUnusableValuesOnOneLineEach) {
    std::ostringstream messages;
    const AudioSettings s = readAudioSettings(
        SettingsFile::fromText("[audio]\nmaster = 0.5\neffects = 0.25\nambience = 1.5\n"
                               "music = loud\nmute = yes\nvolume_unfocused = 0\n"
                               "device = OpenAL Soft on Speakers\n"),
        messages);
    EXPECT_FLOAT_EQ(s.master, 0.5f);
    EXPECT_FLOAT_EQ(s.effects, 0.25f);
    EXPECT_FLOAT_EQ(s.ambience, AudioSettings{}.ambience);
    EXPECT_FLOAT_EQ(s.music, AudioSettings{}.music);
    EXPECT_TRUE(s.mute);
    EXPECT_FLOAT_EQ(s.volumeUnfocused, 0.0f);
    EXPECT_EQ(s.device, "OpenAL Soft on Speakers");
    // The whole stream is compared, so the order of the two lines counts too. The defaults 0.8 and
    // 0.6 are spelled out, and changing either means changing this text.
    EXPECT_EQ(messages.str(),
              "Window settings: ambience = 1.5 is not a volume from 0 to 1; using 0.8\n"
              "Window settings: music = loud is not a volume from 0 to 1; using 0.6\n");
}

TEST(AudioSettings, TheCurveIsTheCubeSoHalfIsEighteenDecibelsDown) {
    EXPECT_EQ(perceptualGain(0.0f), 0.0f);
    EXPECT_EQ(perceptualGain(1.0f), 1.0f);
    // Half cubed is 0.125, and 20 * log10(0.125) is about -18.06.
    EXPECT_NEAR(20.0f * std::log10(perceptualGain(0.5f)), -18.06f, 0.01f);
    EXPECT_EQ(perceptualGain(2.0f), 1.0f) << "clamped";
    AudioSettings s;
    s.master = 0.5f;
    s.music = 0.5f;
    // Master and group are each curved first and then multiplied, which gives 0.015625 here. The
    // effects line expects the master's share alone, so it holds only while the default effects
    // volume is 1.
    EXPECT_FLOAT_EQ(groupGain(s, Group::music), 0.125f * 0.125f);
    EXPECT_FLOAT_EQ(groupGain(s, Group::effects), 0.125f);
}

} // namespace
