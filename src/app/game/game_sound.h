#pragma once
// The game heard: loads the sound table at start-up, starts the lava, the
// torch and the music, and each frame turns the frame's events into sounds
// and sets the ears at the camera. A sound that cannot be read stays silent;
// without a device everything runs the same, silently.
#include "run/game_events.h"
#include "app/game/sound_cues.h"
#include "framework/audio/audio_mixer.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace vantreval {

// The asset tree's full path for a relative one, "" when it is not there.
using AssetFinder = std::function<std::string(const std::string& relativePath)>;

// Every sound of the table, read; a missing or damaged one prints one line
// naming it and stays empty.
std::vector<audio::MixerSound> loadGameSounds(const AssetFinder& find, std::ostream& messages);

// The ears of a camera with this view matrix: where it is, where it looks.
audio::Listener listenerFromView(const glm::mat4& view);

class GameSound {
public:
    GameSound(std::vector<audio::MixerSound> sounds, const audio::AudioSettings& settings);

    // The device from the settings, or for tests the loopback device.
    bool open(std::ostream& messages) { return mixer_.open(messages); }
    bool openLoopback(int sampleRate, std::ostream& messages) {
        return mixer_.openLoopback(sampleRate, messages);
    }

    // The lava's points around the moat, the torch with the player, the music.
    void startAmbience(glm::vec3 player);

    struct FrameView {
        audio::Listener camera;
        glm::vec3 player{0.0f};
        audio::HearingState hearing;
        float realDelta = 0.0f;
    };
    // Plays the sounds of this frame's events and moves what follows the player.
    void frame(const GameEvents& events, const FrameView& view, std::ostream& messages);

    void toggleMute();
    bool muted() const { return mixer_.settings().mute; }
    audio::AudioMixer& mixer() { return mixer_; }

private:
    audio::AudioMixer mixer_;
    SoundCues cues_;
    int torchLoop_ = -1;
};

} // namespace vantreval
