// The mix as the player hears it, rendered sample-exactly into memory by
// OpenAL's loopback device, one 60 Hz frame (800 samples at 48 kHz) at a
// time with the mixer's update in between, as the game does it. The test
// programs point OpenAL's configuration at files no one wrote.
#include "app/game/game_sound.h"
#include "framework/asset_locator.h"
#include "framework/audio/audio_mixer.h"
#include "physics/player_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

using namespace vantreval;
using namespace vantreval::audio;

// Renders the mixer's output to memory and judges it by level in decibels or by peak. Some tests
// drive an AudioMixer holding plain sines, whose levels are easy to predict; others drive
// GameSound with the generated sounds and game events. In the mixer tests, renderInto appends to a
// Channels, so the times given to samplesOf count from the first rendered sample, across pauses
// and changes of settings. Most comparisons are between two measured levels, so the mixer's own
// fixed gains drop out.
constexpr int rate = 48000;
// 48000 / 60 is 800 with no remainder, so the sound rendered and the time passed to the mixer do
// not drift apart.
constexpr int frameSamples = rate / 60;
constexpr float frameSeconds = 1.0f / 60.0f;

// A sine whose amplitude goes from `from` to `to` over its length, so the
// level tells where in the sound the mix is.
PcmSound sine(double seconds, double hz, int channels = 1, float from = 0.5f, float to = 0.5f) {
    PcmSound pcm;
    pcm.sampleRate = rate;
    pcm.channels = channels;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        // Linear from the first frame on: the ramp from 0.1 to 0.9 over 2 s stands at 0.7 after
        // 1.5 s.
        const double amplitude = from + (to - from) * i / frames;
        // An amplitude up to 1 fits the 16-bit sample; 0.5 peaks at about 16384.
        const auto v = static_cast<std::int16_t>(
            std::lround(32767.0 * amplitude * std::sin(6.283185307 * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            pcm.samples.push_back(v);
    }
    return pcm;
}

// These are the indexes of the sounds in testSounds(), so both must keep the same order.
enum : int { effectSound, rampSound, ambienceSound, musicSound };

// The effect's 3 s outlast what any test here renders after starting it, so silence in a window
// means it was held or muted, not that it had ended.
std::vector<MixerSound> testSounds() {
    return {{sine(3.0, 1000.0), Group::effects},
            {sine(2.0, 700.0, 1, 0.1f, 0.9f), Group::effects},
            {sine(1.0, 500.0), Group::ambience}, // whole cycles: loops cleanly
            {sine(1.0, 300.0, 2), Group::music}};
}

// Both sides are filled in pairs, so the left one's length stands for both.
struct Channels {
    std::vector<float> left, right;
    std::size_t size() const { return left.size(); }
};

// Stands in for the logarithm of zero, which is minus infinity. Tests compare with it exactly, so
// it means that every sample was zero, not merely quiet.
constexpr double silence = -200.0;

// RMS level in dB of samples [from, to) of one channel; -200 for silence.
double levelDb(const std::vector<float>& channel, std::size_t from, std::size_t to) {
    // A sine of amplitude 0.5 has an RMS of about 0.354, which gives -9 dB. The range must lie
    // within the channel and must not be empty: 0 / 0 is NaN, which fails the test for > 0 and
    // would read as silence.
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(channel[i]) * channel[i];
    const double rms = std::sqrt(sum / static_cast<double>(to - from));
    return rms > 0.0 ? 20.0 * std::log10(rms) : silence;
}

// Both channels together.
double levelDb(const Channels& c, std::size_t from, std::size_t to) {
    const double left = levelDb(c.left, from, to), right = levelDb(c.right, from, to);
    // Returned directly so that callers can compare exactly; the trip through pow and log10 might
    // round. One silent side is not silence: the result is then about 3 dB under the other side.
    if (left == silence && right == silence) return silence;
    // Powers are averaged, not decibels, so two equal channels give the level of either one.
    const double l = std::pow(10.0, left / 10.0), r = std::pow(10.0, right / 10.0);
    return 10.0 * std::log10((l + r) / 2.0);
}

// Holds what the tests share: the stream that collects messages on opening, the frame loop, and
// the opening of a mixer with the sine sounds.
class LoopbackMix : public ::testing::Test {
protected:
    std::ostringstream messages;

    // Renders `seconds` frame by frame, updating the mixer before each.
    static void renderInto(AudioMixer& mixer, Channels& out, double seconds) {
        std::vector<float> buffer(2 * frameSamples);
        // Rounded, because a time such as 0.1 is not exact in binary and cutting off the fraction
        // could lose a frame. Half a second gives 30 frames, or 24000 samples for each side.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int f = 0; f < frames; ++f) {
            std::ostringstream ignored;
            // The update comes first, so a change made between two calls of renderInto reaches the
            // mixer before the next samples are rendered. Each update advances by the same 1/60 s
            // the render then covers.
            mixer.update(frameSeconds, ignored);
            mixer.render(buffer.data(), frameSamples);
            for (int i = 0; i < frameSamples; ++i) {
                out.left.push_back(buffer[2 * i]);
                out.right.push_back(buffer[2 * i + 1]);
            }
        }
    }

    std::unique_ptr<AudioMixer> openMixer(const AudioSettings& settings = {}) {
        auto mixer = std::make_unique<AudioMixer>(testSounds(), settings);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(mixer->openLoopback(rate, messages)) << messages.str();
        return mixer;
    }
};

// Cuts off the fraction, so an edge may fall one sample early; the shortest window measured is
// 0.05 s, or 2400 samples.
std::size_t samplesOf(double seconds) {
    return static_cast<std::size_t>(seconds * rate);
}

TEST_F(LoopbackMix, AKeyChimeStartsWithinTheFrameOfItsEvent) {
    std::ostringstream loading;
    GameSound sound(loadGameSounds(findAssetFile, loading), AudioSettings{});
    // A file that cannot be read would leave its message here, and a missing chime would then be
    // blamed on timing.
    EXPECT_EQ(loading.str(), "") << "every generated sound reads";
    ASSERT_TRUE(sound.openLoopback(rate, messages)) << messages.str();
    GameSound::FrameView view;
    view.realDelta = frameSeconds;
    std::vector<float> buffer(2 * frameSamples);
    // Plays one game frame, events first and then the sound, and returns the loudest sample of
    // either side. An event's sound must therefore start within these 800 samples to be seen.
    const auto renderFrame = [&](const GameEvents& events) {
        sound.frame(events, view, messages);
        sound.mixer().render(buffer.data(), frameSamples);
        float peak = 0.0f;
        for (float v : buffer)
            peak = std::max(peak, std::fabs(v));
        return peak;
    };
    // Exact zero here means that the peak in the next frame can only come from the key.
    EXPECT_EQ(renderFrame({}), 0.0f) << "nothing plays before the event";
    GameEvent key;
    key.kind = GameEventKind::keyPickedUp;
    key.keysCounted = 1;
    key.where = {0.0f, 0.0f, -3.0f};
    const float peak = renderFrame({key});
    EXPECT_GT(peak, 0.05f) << "the chime is heard in its own frame";
    std::cout << "chime peak in its event's frame: " << peak << std::endl;
}

// The frame's order: the pause takes hold before the frame's sounds start,
// so a step asked for in a pause waits for the resume while the pause
// panel's click, and its buttons', play at once.
TEST_F(LoopbackMix, InAPauseFrameTheStepWaitsAndTheClicksPlay) {
    std::ostringstream loading;
    GameSound sound(loadGameSounds(findAssetFile, loading), AudioSettings{});
    ASSERT_TRUE(sound.openLoopback(rate, messages)) << messages.str();
    GameSound::FrameView view;
    view.realDelta = frameSeconds;
    std::vector<float> buffer(2 * frameSamples);
    // The loudest sample over `frames` frames, the first with `events`.
    const auto heard = [&](const GameEvents& events, bool paused, int frames) {
        // The view outlives the call, but each call sets the pause anew, so no state leaks from
        // one check to the next.
        view.hearing.paused = paused;
        float peak = 0.0f;
        for (int f = 0; f < frames; ++f) {
            // The events go in once; sending them in each frame would start the sound again and
            // hide how long it lasts.
            sound.frame(f == 0 ? events : GameEvents{}, view, messages);
            sound.mixer().render(buffer.data(), frameSamples);
            for (float v : buffer)
                peak = std::max(peak, std::fabs(v));
        }
        return peak;
    };
    GameEvent step;
    step.kind = GameEventKind::footstep;
    step.where = {0.0f, 0.0f, -3.0f};
    EXPECT_EQ(heard({step}, true, 10), 0.0f) << "a step in a pause waits";
    // No event is sent this time, so what is heard is the step that was held back. Thirty frames
    // give it half a second to show.
    EXPECT_GT(heard({}, false, 30), 0.01f) << "and plays on the resume";
    GameEvent pause = step;
    pause.kind = GameEventKind::paused;
    EXPECT_GT(heard({pause}, true, 1), 0.01f) << "the pause's click plays in its own frame";
    EXPECT_GT(heard({}, true, 10), 0.0f);
    // By now the click has had 11 frames to ring out. Without this silence its tail could pass for
    // the button's click checked next.
    EXPECT_EQ(heard({}, true, 1), 0.0f) << "the click is over";
    GameEvent button = step;
    button.kind = GameEventKind::buttonPressed;
    EXPECT_GT(heard({button}, true, 1), 0.01f) << "a panel's button clicks in its own frame";
}

// The default mix puts the music under the effects: its average level at
// least 6 dB under the footsteps' while walking (a step every stepLength at
// walking speed, the camera 3 m away: its farthest), each measured alone.
TEST_F(LoopbackMix, TheMusicLiesAtLeast6DecibelsUnderTheFootstepsByDefault) {
    // Plays a fresh GameSound with the given settings and returns the level over the whole run,
    // gaps between steps included. That makes it an average, not the loudness of a single step.
    const auto measure = [&](AudioSettings settings, bool walking, double seconds) {
        std::ostringstream loading;
        GameSound sound(loadGameSounds(findAssetFile, loading), settings);
        EXPECT_TRUE(sound.openLoopback(rate, messages)) << messages.str();
        sound.startAmbience(glm::vec3(0.0f, 0.0f, -3.0f));
        GameSound::FrameView view;
        view.realDelta = frameSeconds;
        view.player = {0.0f, 0.0f, -3.0f};
        Channels out;
        std::vector<float> buffer(2 * frameSamples);
        const double stepSeconds = player::stepLength / player::walkSpeed;
        double nextStep = 0.0;
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int f = 0; f < frames; ++f) {
            GameEvents events;
            // A step falls in the first frame at or after its time. Adding the interval to
            // nextStep, instead of counting from the current frame, keeps the rounding from piling
            // up: an interval of 0.41 s would put steps in frames 0, 25, 50 and 74.
            if (walking && f * frameSeconds >= nextStep) {
                GameEvent step;
                step.kind = GameEventKind::footstep;
                step.where = view.player;
                events.push_back(step);
                nextStep += stepSeconds;
            }
            sound.frame(events, view, messages);
            sound.mixer().render(buffer.data(), frameSamples);
            for (int i = 0; i < frameSamples; ++i) {
                out.left.push_back(buffer[2 * i]);
                out.right.push_back(buffer[2 * i + 1]);
            }
        }
        return levelDb(out, 0, out.size());
    };
    AudioSettings stepsAlone, musicAlone;
    // Only the other groups are turned down; the group being measured keeps its default volume,
    // which is what the test is about.
    stepsAlone.music = stepsAlone.ambience = 0.0f;
    musicAlone.ambience = 0.0f;
    const double steps = measure(stepsAlone, true, 10.0);
    const double music = measure(musicAlone, false, 30.0);
    std::cout << "default mix: footsteps while walking " << steps << " dB, music " << music
              << " dB, music under the steps by " << steps - music << " dB" << std::endl;
    EXPECT_GT(steps, -60.0) << "the steps are heard";
    // Both levels are negative, so steps minus music is the distance: steps at -30 dB and music at
    // -40 dB would give 10, which passes.
    EXPECT_GE(steps - music, 6.0);
}

TEST_F(LoopbackMix, ASoundOnTheCameraRightIsLouderRightAndLeftOnceTheCameraTurnsRound) {
    auto mixer = openMixer();
    double differences[2] = {};
    for (int turned = 0; turned < 2; ++turned) {
        Listener listener;
        // Facing -z with y up, +x is on the right; facing +z it is on the left. The sound itself
        // stays at x = 3 in both turns.
        listener.forward = turned ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
        mixer->setListener(listener);
        // The sound of the first turn, 3 s long, is still playing in the second. It stands at the
        // same place, so both add to the same side.
        mixer->play({effectSound, 1.0f, 1.0f, {3.0f, 0.0f, 0.0f}});
        Channels out;
        renderInto(*mixer, out, 0.5);
        // Positive when the right is louder. The first 0.1 s is left out, so the start of the
        // sound, or the change of direction, does not count.
        differences[turned] = levelDb(out.right, samplesOf(0.1), out.size()) -
                              levelDb(out.left, samplesOf(0.1), out.size());
    }
    std::cout << "right minus left: " << differences[0] << " dB facing -z, " << differences[1]
              << " dB turned round" << std::endl;
    EXPECT_GE(differences[0], 3.0);
    EXPECT_LE(differences[1], -3.0);
}

// Mono puts a sound to one side in both ears alike, set at the start or
// turned on while it plays; its distance still makes it quieter.
TEST_F(LoopbackMix, MonoGivesASoundToOneSideEqualChannels) {
    // Returns right minus left first and the level of both sides together second. The first flag
    // is in force when the sound starts; the second is set after play but before anything is
    // rendered, so it tests a change on a sound already started.
    const auto sideDifference = [this](bool monoAtStart, bool monoWhilePlaying, glm::vec3 where) {
        AudioSettings settings;
        settings.mono = monoAtStart;
        auto mixer = openMixer(settings);
        mixer->setListener(Listener{});
        mixer->play({effectSound, 1.0f, 1.0f, where});
        settings.mono = monoWhilePlaying;
        mixer->setSettings(settings);
        Channels out;
        renderInto(*mixer, out, 0.5);
        return std::pair{levelDb(out.right, samplesOf(0.1), out.size()) -
                             levelDb(out.left, samplesOf(0.1), out.size()),
                         levelDb(out, samplesOf(0.1), out.size())};
    };
    const glm::vec3 right(3.0f, 0.0f, 0.0f), farRight(12.0f, 0.0f, 0.0f);
    EXPECT_GE(sideDifference(false, false, right).first, 3.0);
    EXPECT_NEAR(sideDifference(true, true, right).first, 0.0, 0.1);
    EXPECT_NEAR(sideDifference(false, true, right).first, 0.0, 0.1);
    // The way back: turning mono off must return the sound to its side without starting it again.
    EXPECT_GE(sideDifference(true, false, right).first, 3.0);
    // Four times the distance must cost more than 3 dB. The overall level is compared, since in
    // mono the difference between the sides is zero at any distance.
    EXPECT_LT(sideDifference(true, true, farRight).second, sideDifference(true, true, right).second - 3.0);
}

TEST_F(LoopbackMix, PauseDucksAmbienceAndMusicBy12DecibelsWithinAQuarterSecondAndResumeRestores) {
    auto mixer = openMixer();
    mixer->startLoop(ambienceSound, {}, true);
    mixer->startLoop(musicSound, {}, true);
    Channels out;
    renderInto(*mixer, out, 0.5);
    // Taken just before the pause, from loops that have settled, as the reference for both later
    // levels.
    const double before = levelDb(out, samplesOf(0.4), samplesOf(0.5));
    mixer->setHearing({true, false, true});
    renderInto(*mixer, out, 0.5);
    // The pause begins at 0.5 s of rendered sound, so this window is 0.70 to 0.75 s. A slower fade
    // would still be above the limit here.
    const double paused = levelDb(out, samplesOf(0.5 + 0.2), samplesOf(0.5 + 0.25));
    mixer->setHearing({});
    renderInto(*mixer, out, 0.5);
    const double resumed = levelDb(out, samplesOf(1.0 + 0.2), samplesOf(1.0 + 0.25));
    std::cout << "ambience and music: " << before << " dB, 0.2-0.25 s into the pause " << paused
              << " dB, 0.2-0.25 s after resuming " << resumed << " dB" << std::endl;
    // 12 dB less is about a quarter of the amplitude.
    EXPECT_LE(paused, before - 12.0);
    EXPECT_NEAR(resumed, before, 0.5);
}

TEST_F(LoopbackMix, PauseHoldsEffectsWhereTheyAreAndResumeGoesOnFromThere) {
    auto mixer = openMixer();
    // A 2 s sound that grows louder as it plays (0.3 at 0.5 s, 0.5 at 1 s):
    // its level tells its place.
    mixer->play({rampSound, 1.0f, 1.0f, {}, true});
    Channels out;
    renderInto(*mixer, out, 0.5);
    const double beforePause = levelDb(out, samplesOf(0.45), samplesOf(0.5));
    mixer->setHearing({true, false, true});
    renderInto(*mixer, out, 0.5);
    // The window opens 50 ms after the pause, which leaves the hold time to take effect; from then
    // on every sample must be zero.
    EXPECT_EQ(levelDb(out, samplesOf(0.55), samplesOf(1.0)), silence) << "held in the pause";
    mixer->setHearing({});
    renderInto(*mixer, out, 0.1);
    const double afterResume = levelDb(out, samplesOf(1.0), samplesOf(1.05));
    std::cout << "effect before the pause " << beforePause << " dB, after resuming " << afterResume
              << " dB" << std::endl;
    // The ramp averages about 0.29 in the window before the pause and 0.31 after it if held, a
    // rise of about 0.6 dB. Had it run on through the pause it would be near 0.51, almost 5 dB up;
    // started afresh, near 0.11, over 8 dB down. The tolerance of 1 dB tells the three apart.
    EXPECT_NEAR(afterResume, beforePause, 1.0) << "the effect went on from where it was held";
}

TEST_F(LoopbackMix, InAPauseOnlyInterfaceSoundsPlay) {
    auto mixer = openMixer();
    mixer->setHearing({true, false, true});
    Channels out;
    renderInto(*mixer, out, 0.1);
    mixer->play({effectSound, 1.0f, 1.0f, {}, true});
    renderInto(*mixer, out, 0.2);
    // Covers everything rendered so far, so not even a first few samples of the effect may slip
    // out.
    EXPECT_EQ(levelDb(out, 0, out.size()), silence) << "a game sound waits for the resume";
    // Differs from the call above only in the last flag, which lets the sound play during a pause.
    mixer->play({effectSound, 1.0f, 1.0f, {}, true, true});
    renderInto(*mixer, out, 0.2);
    EXPECT_GT(levelDb(out, samplesOf(0.35), samplesOf(0.5)), -20.0) << "the panel's click plays";
}

TEST_F(LoopbackMix, MuteAndMinimisedAreSilentAndUnmutingRestores) {
    auto mixer = openMixer();
    mixer->startLoop(ambienceSound, {}, true);
    mixer->startLoop(musicSound, {}, true);
    // One sound of each group, so that mute and minimising must silence all three.
    mixer->play({effectSound, 1.0f, 1.0f, {}, true});
    Channels out;
    renderInto(*mixer, out, 0.2);
    const double playing = levelDb(out, samplesOf(0.1), samplesOf(0.2));
    AudioSettings muted;
    muted.mute = true;
    mixer->setSettings(muted);
    renderInto(*mixer, out, 0.2);
    EXPECT_EQ(levelDb(out, samplesOf(0.25), samplesOf(0.4)), silence) << "mute is silence";
    // Mute is lifted before the window is minimised, so the silence measured next comes from
    // minimising alone.
    mixer->setSettings({});
    mixer->setHearing({false, true, true});
    renderInto(*mixer, out, 0.2);
    EXPECT_EQ(levelDb(out, samplesOf(0.45), samplesOf(0.6)), silence) << "minimised is silence";
    mixer->setHearing({});
    renderInto(*mixer, out, 0.2);
    // The effect belongs to the reference level too, so it must still be playing: 0.8 s of its 3 s
    // have passed at most.
    EXPECT_NEAR(levelDb(out, samplesOf(0.7), samplesOf(0.8)), playing, 0.5);
}

TEST_F(LoopbackMix, EachVolumeSettingChangesItsGroupByWhatTheCurveSays) {
    struct Case {
        const char* name;
        // A pointer to the member lets one routine vary a different setting for each case.
        float AudioSettings::*volume;
        int sound;
        bool focused;
    };
    const Case cases[] = {
        {"master", &AudioSettings::master, effectSound, true},
        {"effects", &AudioSettings::effects, effectSound, true},
        {"ambience", &AudioSettings::ambience, ambienceSound, true},
        {"music", &AudioSettings::music, musicSound, true},
        {"volume_unfocused", &AudioSettings::volumeUnfocused, effectSound, false},
    };
    const auto levelWith = [&](const Case& c, float volume) {
        AudioSettings settings;
        // The other volumes are set to full, so only the one under test lowers the sound. Master
        // keeps its default unless it is the one tested; it is the same in both runs and drops out
        // of the difference.
        settings.effects = settings.ambience = settings.music = settings.volumeUnfocused = 1.0f;
        settings.*(c.volume) = volume;
        auto mixer = openMixer(settings);
        // The unfocused volume needs a window without focus to apply; the other cases keep the
        // focus so that it stays out of them.
        mixer->setHearing({false, false, c.focused});
        if (c.sound == effectSound)
            mixer->play({c.sound, 1.0f, 1.0f, {}, true});
        else
            mixer->startLoop(c.sound, {}, true);
        Channels out;
        renderInto(*mixer, out, 0.3);
        return levelDb(out, samplesOf(0.1), samplesOf(0.3));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double full = levelWith(c, 1.0f);
        for (const float volume : {0.5f, 0.8f}) {
            // The curve gives a gain, which is turned into decibels to match the measured
            // difference: a gain of 0.25 would be -12 dB.
            const double expected = 20.0 * std::log10(perceptualGain(volume));
            EXPECT_NEAR(levelWith(c, volume) - full, expected, 0.2) << volume;
        }
        // Zero volume must be true silence, not just a very low level.
        EXPECT_EQ(levelWith(c, 0.0f), silence);
    }
}

TEST_F(LoopbackMix, ADeviceThatGoesAwayIsReportedOnceAndReopenedOffTheMainThread) {
    auto mixer = openMixer();
    mixer->startLoop(ambienceSound, {}, true);
    Channels out;
    renderInto(*mixer, out, 0.1);
    const double playing = levelDb(out, samplesOf(0.05), samplesOf(0.1));
    bool connected = true;
    // The probe answers in place of the real device, so the test can take it away and bring it
    // back by changing one variable.
    mixer->setConnectionProbe([&connected] { return connected; });
    connected = false;
    std::ostringstream lines;
    // Updates without rendering: while the device is gone only the mixer's own bookkeeping runs.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            mixer->update(frameSeconds, lines);
    };
    // Half a second of frames with the probe saying no, enough for the loss to be noticed.
    frames(30);
    EXPECT_FALSE(mixer->audible());
    connected = true;
    // The worker reopens within about a second of frames; the frames go on
    // meanwhile (the test waits on the wall clock only between them).
    for (int i = 0; i < 300 && !mixer->audible(); ++i) {
        // Six frames are 0.1 s of game time for 10 ms of real waiting, so up to 30 s of game time
        // pass before the test gives up.
        frames(6);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(mixer->audible()) << lines.str();
    // The whole text is compared, so a message repeated in any of the many updates would fail the
    // test.
    EXPECT_EQ(lines.str(), "Sound: the device loopback went away; the game plays on silent and "
                           "tries to reopen it every second\nSound: back on loopback\n");
    // A new recording, so its times count from the return of the device and the earlier sound does
    // not mix in.
    Channels after;
    renderInto(*mixer, after, 0.1);
    EXPECT_NEAR(levelDb(after, samplesOf(0.05), samplesOf(0.1)), playing, 0.5)
        << "the loops play again";
}

} // namespace
