#include "app/game/game_sound.h"

#include <ostream>

namespace vantreval {

std::vector<audio::MixerSound> loadGameSounds(const AssetFinder& find, std::ostream& messages) {
    std::vector<audio::MixerSound> sounds;
    for (std::size_t i = 0; i < soundCount; ++i) {
        const SoundEntry& entry = soundEntry(static_cast<Sound>(i));
        audio::MixerSound sound;
        sound.group = entry.group;
        const std::string relative = std::string("assets/") + entry.file;
        const std::string path = find(relative);
        if (path.empty()) {
            messages << "Sound: " << relative << " is missing; that sound stays silent"
                     << std::endl;
        } else {
            auto read = audio::readSoundFile(path);
            if (auto* pcm = std::get_if<audio::PcmSound>(&read))
                sound.pcm = std::move(*pcm);
            else
                messages << "Sound: " << path << " " << std::get<std::string>(read)
                         << "; that sound stays silent" << std::endl;
        }
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

audio::Listener listenerFromView(const glm::mat4& view) {
    const glm::mat4 camera = glm::inverse(view);
    return {glm::vec3(camera[3]), -glm::normalize(glm::vec3(camera[2])),
            glm::normalize(glm::vec3(camera[1]))};
}

GameSound::GameSound(std::vector<audio::MixerSound> sounds, const audio::AudioSettings& settings)
    : mixer_(std::move(sounds), settings) {}

void GameSound::startAmbience(glm::vec3 player) {
    for (const glm::vec3& point : lavaSoundPoints())
        mixer_.startLoop(static_cast<int>(Sound::lavaLoop), point, false);
    // The torch is a quiet companion, under the footsteps.
    torchLoop_ = mixer_.startLoop(static_cast<int>(Sound::torchLoop), player, false, 0.3f);
    // The music lies under the effects: 12 dB down, which at the default
    // volumes puts it about 8 dB under the footsteps' average while walking.
    constexpr float musicUnderEffects = 0.25f;
    mixer_.startLoop(static_cast<int>(Sound::musicLoop), glm::vec3(0.0f), true, musicUnderEffects);
}

void GameSound::frame(const GameEvents& events, const FrameView& view, std::ostream& messages) {
    mixer_.setListener(view.camera);
    mixer_.setHearing(view.hearing);
    mixer_.moveLoop(torchLoop_, view.player);
    // The ducking and holding follow the state first, so a pause's click is
    // not held and a resume's sounds are.
    mixer_.update(view.realDelta, messages);
    for (const SoundCue& cue : cues_.forEvents(events))
        mixer_.play({static_cast<int>(cue.sound), cue.gain, cue.pitch, cue.where, cue.atListener,
                     cue.interface});
}

void GameSound::toggleMute() {
    audio::AudioSettings settings = mixer_.settings();
    settings.mute = !settings.mute;
    mixer_.setSettings(settings);
}

} // namespace vantreval
