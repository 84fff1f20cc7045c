#pragma once
// The game's mixer over OpenAL Soft: one-shot sounds from a pool of sources,
// loops that play on, the listener at the camera, a volume per group, the
// pause's duck and the window's state. OpenAL mixes on its own thread; the
// main thread only sets properties, once a frame. Without a device it is
// silent and everything else works the same.
#include "framework/audio/audio_output.h"
#include "framework/audio/audio_settings.h"
#include "framework/audio/mixer_types.h"

#include <functional>
#include <future>
#include <iosfwd>
#include <optional>
#include <vector>

namespace vantreval::audio {

// A loaded sound with its place in the mix; empty samples play nothing.
struct MixerSound {
    PcmSound pcm;
    Group group = Group::effects;
};

struct PlayRequest {
    int sound = 0;
    float gain = 1.0f;
    float pitch = 1.0f;
    glm::vec3 where{0.0f};
    bool atListener = false; // no place in space: straight to both ears
    bool interface = false;  // plays through a pause
};

// How far a pause ducks ambience and music, and how fast.
inline constexpr float pauseDuckDecibels = -18.0f;
inline constexpr float duckDecibelsPerSecond = 120.0f; // all the way in 0.15 s

class AudioMixer {
public:
    AudioMixer(std::vector<MixerSound> sounds, AudioSettings settings);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the settings' device at start-up (may block briefly, once). On
    // failure prints "Sound: off, <reason>; ..." and stays silent.
    bool open(std::ostream& messages);
    // For tests: the loopback device, rendered with render().
    bool openLoopback(int sampleRate, std::ostream& messages);
    void render(float* stereo, int frames);
    bool audible() const { return output_.device != nullptr; }

    void play(const PlayRequest& request);
    // A loop that plays from now on at `gain` (before the group's volume);
    // its index for moveLoop().
    int startLoop(int sound, glm::vec3 where, bool atListener, float gain = 1.0f);
    void moveLoop(int loop, glm::vec3 where);

    void setListener(const Listener& listener);
    void setHearing(const HearingState& hearing);
    void setSettings(const AudioSettings& settings);
    const AudioSettings& settings() const { return settings_; }

    // Once a frame: the gains follow the settings, pause and window; a device
    // that went away is reported and reopened off this thread about once a second.
    void update(float realDelta, std::ostream& messages);

    // The duck now, in dB (0 when not paused); for tests.
    float duckDecibels() const { return duckDecibels_; }
    // Replaces the question "is the device still there?" (tests pull a
    // loopback device that way; it cannot go away by itself).
    void setConnectionProbe(std::function<bool()> probe) { probe_ = std::move(probe); }

private:
    struct Voice {
        int sound = -1;
        float gain = 1.0f;
        bool interface = false;
        bool heldByPause = false;
        float appliedGain = -1.0f;
        glm::vec3 where{0.0f};
        bool atListener = false;
    };
    struct Loop {
        int sound = -1;
        glm::vec3 where{0.0f};
        bool atListener = false;
        float gain = 1.0f;
        float appliedGain = -1.0f;
    };

    // Takes an opened output into use, or says why there is none.
    bool adopt(std::variant<AudioOutput, std::string> opened, std::ostream& messages);
    void createSources();
    // Where a source plays from: in mono straight ahead of the listener at
    // its own distance, so that both ears hear it alike.
    void setSourcePosition(ALuint source, glm::vec3 where, bool atListener);
    // Every playing sound at its place again (the listener moved, mono changed).
    void replaceSources();
    void placeSource(ALuint source, int sound, glm::vec3 where, bool atListener);
    void startLoopSource(std::size_t loop);
    float mixGain(Group group) const;
    void applyGains();
    void holdEffects(bool hold);
    void checkDevice(float realDelta, std::ostream& messages);

    std::vector<PcmSound> pcm_; // read by a reopening worker too, never changed
    std::vector<Group> groups_;
    AudioSettings settings_;
    AudioOutput output_;
    std::vector<Voice> voices_; // one per pool source
    std::vector<Loop> loops_;   // their sources follow the pool's in output_.sources
    std::size_t nextVoice_ = 0;
    Listener listener_;
    HearingState hearing_;
    bool effectsHeld_ = false;
    float duckDecibels_ = 0.0f;

    // Device loss: the closed output and the reopening run on a worker.
    std::optional<std::future<std::variant<AudioOutput, std::string>>> reopening_;
    OutputRequest request_; // what was opened, and is reopened
    std::function<bool()> probe_;
    bool lost_ = false;
    float secondsToRetry_ = 0.0f;
    float secondsToCheck_ = 0.0f;
};

} // namespace vantreval::audio
