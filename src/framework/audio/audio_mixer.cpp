/*
 * Plays one-shot sounds and endless loops through OpenAL and lets the game run on when the device
 * disappears. output_ is the device side and can be lost; pcm_, groups_, loops_, listener_ and
 * settings_ outlast it, so adopt can rebuild everything but the one-shots. output_.sources starts
 * with poolSources entries matched to voices_ by index, followed by the loops' sources. Hearing
 * and volume changes are only stored when set; update, given the real time passed, turns them into
 * pauses, ducking and gains. Opening after a loss runs on a worker, whose result checkDevice picks
 * up.
 */
#include "framework/audio/audio_mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

namespace vantreval::audio {
namespace {

constexpr int poolSources = 32;
// Inverse distance, clamped: full level within the reference distance, then
// ref / (ref + rolloff * (distance - ref)). The player's sounds come from
// about the camera's distance; the lava's points are loud at the moat's edge,
// heard across the plaza (about -18 dB at 10 m) and faint deep in the maze.
constexpr float effectsReferenceDistance = 4.0f;
constexpr float effectsRolloff = 1.0f;
constexpr float ambienceReferenceDistance = 2.0f;
// At 10 m an ambience sound has a gain of 2 / (2 + 2 * 8), about 0.11, and an effect 4 / (4 + 1 *
// 6) = 0.4.
constexpr float ambienceRolloff = 2.0f;
// With the clamped model a sound gets no fainter beyond this distance; an effect stays at 4 / 60,
// about 0.07, and does not fall silent.
constexpr float maxDistance = 60.0f;
constexpr float retrySeconds = 1.0f;
constexpr float connectionCheckSeconds = 0.25f;

// 0 dB gives 1, -20 dB gives 0.1.
float decibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace

// pcm_ and groups_ grow together, so one sound number indexes both. pcm_ is not changed after
// this, which lets the worker read it without a lock.
AudioMixer::AudioMixer(std::vector<MixerSound> sounds, AudioSettings settings)
    : settings_(std::move(settings)) {
    for (MixerSound& sound : sounds) {
        pcm_.push_back(std::move(sound.pcm));
        groups_.push_back(sound.group);
    }
}

AudioMixer::~AudioMixer() {
    // The worker uses pcm_ through `this`, so it has to finish before the members go. It may have
    // opened a device that was never adopted, and that one is closed here.
    if (reopening_) {
        auto opened = reopening_->get();
        if (auto* output = std::get_if<AudioOutput>(&opened)) closeOutput(*output);
    }
    // A context must not be current when it is destroyed.
    if (output_.context) alcMakeContextCurrent(nullptr);
    closeOutput(output_);
}

bool AudioMixer::open(std::ostream& messages) {
    // Kept so that a reopen after a loss asks for the same output.
    request_ = OutputRequest{settings_.device};
    return adopt(openOutput(request_, pcm_), messages);
}

bool AudioMixer::openLoopback(int sampleRate, std::ostream& messages) {
    request_ = OutputRequest{"", true, sampleRate};
    return adopt(openOutput(request_, pcm_), messages);
}

void AudioMixer::render(float* stereo, int frames) {
    renderLoopback(output_, stereo, frames);
}

// Takes over a freshly opened output, or reports why there is none. Used for the first opening and
// for each successful reopen, so it must restore all that a new context lacks: distance model,
// sources, listener, loops and gains.
bool AudioMixer::adopt(std::variant<AudioOutput, std::string> opened, std::ostream& messages) {
    if (auto* reason = std::get_if<std::string>(&opened)) {
        messages << "Sound: off, " << *reason << "; the game plays on without sound" << std::endl;
        return false;
    }
    output_ = std::move(std::get<AudioOutput>(opened));
    alcMakeContextCurrent(output_.context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Sources must exist before the loops start on them, and the listener must be set before that,
    // as mono positions are worked out from its distance.
    createSources();
    setListener(listener_);
    for (std::size_t i = 0; i < loops_.size(); ++i)
        startLoopSource(i);
    // The new voices are not held. If the game is paused, the next update sees the difference and
    // holds effects again.
    effectsHeld_ = false;
    applyGains();
    return true;
}

void AudioMixer::createSources() {
    output_.sources.assign(poolSources + loops_.size(), 0);
    alGenSources(static_cast<ALsizei>(output_.sources.size()), output_.sources.data());
    if (alGetError() != AL_NO_ERROR) {
        // Fewer sources than asked: play with none rather than with garbage.
        output_.sources.clear();
    }
    // An empty voices_ is what makes play do nothing when there are no sources.
    voices_.assign(output_.sources.empty() ? 0 : poolSources, Voice{});
    for (Loop& loop : loops_)
        loop.appliedGain = -1.0f;
}

// In mono, a sound in the world is placed straight ahead at its true distance, so it keeps its
// fading but has no left or right: one at (3, 0, 4) from the listener goes to (0, 0, -5), relative
// to the listener. Sounds at the listener sit at the origin in either mode.
void AudioMixer::setSourcePosition(ALuint source, glm::vec3 where, bool atListener) {
    const bool ahead = settings_.mono && !atListener;
    alSourcei(source, AL_SOURCE_RELATIVE, atListener || ahead ? AL_TRUE : AL_FALSE);
    const glm::vec3 at = atListener ? glm::vec3(0.0f)
                         : ahead    ? glm::vec3(0.0f, 0.0f, -glm::length(where - listener_.position))
                                    : where;
    alSource3f(source, AL_POSITION, at.x, at.y, at.z);
}

// Needed when mono is switched, and in mono whenever the listener moves, because the positions
// then hold distances and not places in the world.
void AudioMixer::replaceSources() {
    for (std::size_t i = 0; i < voices_.size() && i < output_.sources.size(); ++i)
        if (voices_[i].sound >= 0)
            setSourcePosition(output_.sources[i], voices_[i].where, voices_[i].atListener);
    for (std::size_t l = 0; l < loops_.size(); ++l)
        if (poolSources + l < output_.sources.size() && loops_[l].sound >= 0)
            setSourcePosition(output_.sources[poolSources + l], loops_[l].where,
                              loops_[l].atListener);
}

// Every group but effects gets the ambience curve. Callers set the gain themselves.
void AudioMixer::placeSource(ALuint source, int sound, glm::vec3 where, bool atListener) {
    const bool ambience = groups_[static_cast<std::size_t>(sound)] != Group::effects;
    setSourcePosition(source, where, atListener);
    alSourcef(source, AL_REFERENCE_DISTANCE,
              ambience ? ambienceReferenceDistance : effectsReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, ambience ? ambienceRolloff : effectsRolloff);
}

// Dropped without a word when there are no voices, the sound number is out of range or its buffer
// is missing, so callers need not know whether sound is on.
void AudioMixer::play(const PlayRequest& request) {
    if (voices_.empty() || request.sound < 0 ||
        request.sound >= static_cast<int>(output_.buffers.size()))
        return;
    const ALuint buffer = output_.buffers[static_cast<std::size_t>(request.sound)];
    if (!buffer) return;
    // The first idle source after the last one used; with none idle, the
    // next in turn (the oldest start) gives way.
    std::size_t chosen = nextVoice_;
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        const std::size_t i = (nextVoice_ + k) % voices_.size();
        ALint state = AL_STOPPED;
        alGetSourcei(output_.sources[i], AL_SOURCE_STATE, &state);
        // A voice asked for during a pause has not started, so its source looks idle; heldByPause
        // keeps it from being taken as free.
        if (state != AL_PLAYING && state != AL_PAUSED && !voices_[i].heldByPause) {
            chosen = i;
            break;
        }
    }
    // With nextVoice_ at 30, sources 30 and 31 busy and 0 idle, 0 is chosen and the next search
    // starts at 1.
    nextVoice_ = (chosen + 1) % voices_.size();
    const ALuint source = output_.sources[chosen];
    // OpenAL refuses a new buffer on a source that is playing or paused.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    placeSource(source, request.sound, request.where, request.atListener);
    alSourcef(source, AL_PITCH, std::clamp(request.pitch, 0.5f, 2.0f));
    Voice& voice = voices_[chosen];
    voice = Voice{request.sound, request.gain,  request.interface, false,
                  -1.0f,         request.where, request.atListener};
    // The gain is set before the source starts, so the sound does not begin at the level left by
    // the source's last use.
    voice.appliedGain = voice.gain * mixGain(groups_[static_cast<std::size_t>(request.sound)]);
    alSourcef(source, AL_GAIN, voice.appliedGain);
    // A game sound asked for in a pause waits for the resume.
    if (effectsHeld_ && !request.interface)
        voice.heldByPause = true;
    else
        alSourcePlay(source);
}

// The loop is recorded even without an output, so that a later adopt can start it. The number
// returned is its index in loops_, for moveLoop; -1 means there is no such sound.
int AudioMixer::startLoop(int sound, glm::vec3 where, bool atListener, float gain) {
    if (sound < 0 || sound >= static_cast<int>(pcm_.size())) return -1;
    loops_.push_back(Loop{sound, where, atListener, gain, -1.0f});
    if (!output_.sources.empty()) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            output_.sources.push_back(source);
            startLoopSource(loops_.size() - 1);
        }
    }
    return static_cast<int>(loops_.size()) - 1;
}

void AudioMixer::startLoopSource(std::size_t loop) {
    const std::size_t at = poolSources + loop;
    // No source for this loop: it stays recorded but silent.
    if (at >= output_.sources.size()) return;
    const Loop& l = loops_[loop];
    const ALuint buffer = output_.buffers[static_cast<std::size_t>(l.sound)];
    if (!buffer) return;
    const ALuint source = output_.sources[at];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    placeSource(source, l.sound, l.where, l.atListener);
    loops_[loop].appliedGain = l.gain * mixGain(groups_[static_cast<std::size_t>(l.sound)]);
    alSourcef(source, AL_GAIN, loops_[loop].appliedGain);
    alSourcePlay(source);
}

void AudioMixer::moveLoop(int loop, glm::vec3 where) {
    if (loop < 0 || loop >= static_cast<int>(loops_.size())) return;
    // Stored before looking for a source, so a loop moved while the device is away comes back at
    // its new place.
    loops_[static_cast<std::size_t>(loop)].where = where;
    const std::size_t at = poolSources + static_cast<std::size_t>(loop);
    if (at < output_.sources.size())
        setSourcePosition(output_.sources[at], where, loops_[static_cast<std::size_t>(loop)].atListener);
}

void AudioMixer::setListener(const Listener& listener) {
    // Kept even without a context; adopt sends it to the next one. adopt passes listener_ itself,
    // which makes this a harmless self-assignment.
    listener_ = listener;
    if (!output_.context) return;
    alListener3f(AL_POSITION, listener.position.x, listener.position.y, listener.position.z);
    // OpenAL expects the forward vector first, then the up vector.
    const ALfloat orientation[6] = {listener.forward.x, listener.forward.y, listener.forward.z,
                                    listener.up.x,      listener.up.y,      listener.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    if (settings_.mono) replaceSources(); // their distances changed
}

// Takes effect at the next update, which compares it with effectsHeld_ and sets the gains.
void AudioMixer::setHearing(const HearingState& hearing) {
    hearing_ = hearing;
}

// Volumes and mute follow at the next update; only a change of mono needs the sources placed again
// at once.
void AudioMixer::setSettings(const AudioSettings& settings) {
    const bool monoChanged = settings.mono != settings_.mono;
    settings_ = settings;
    if (monoChanged && output_.context) replaceSources();
}

// The factors multiply: the group's volume, the unfocused volume and the pause ducking. Ducking
// spares the effects group, whose sounds are held during a pause instead.
float AudioMixer::mixGain(Group group) const {
    if (settings_.mute || hearing_.minimised) return 0.0f;
    float gain = groupGain(settings_, group);
    if (!hearing_.focused) gain *= perceptualGain(settings_.volumeUnfocused);
    if (group != Group::effects) gain *= decibelsToGain(duckDecibels_);
    return gain;
}

void AudioMixer::applyGains() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = voices_[i];
        if (voice.sound < 0) continue;
        const float gain = voice.gain * mixGain(groups_[static_cast<std::size_t>(voice.sound)]);
        // OpenAL is called only when the level changed; appliedGain remembers what the source was
        // last given. The -1 of a new entry matches no real gain and so forces the first call.
        if (gain == voice.appliedGain) continue;
        alSourcef(output_.sources[i], AL_GAIN, gain);
        voice.appliedGain = gain;
    }
    for (std::size_t i = 0; i < loops_.size() && poolSources + i < output_.sources.size(); ++i) {
        Loop& loop = loops_[i];
        const float gain = loop.gain * mixGain(groups_[static_cast<std::size_t>(loop.sound)]);
        if (gain == loop.appliedGain) continue;
        alSourcef(output_.sources[poolSources + i], AL_GAIN, gain);
        loop.appliedGain = gain;
    }
}

// In a pause the effects stop where they are and go on from there after it;
// interface sounds (the pause panel's clicks) are not held.
void AudioMixer::holdEffects(bool hold) {
    effectsHeld_ = hold;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = voices_[i];
        if (voice.sound < 0 || voice.interface) continue;
        const ALuint source = output_.sources[i];
        if (hold) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Only a playing source is marked, so sounds that had already ended do not start again
            // on resume.
            if (state == AL_PLAYING) {
                alSourcePause(source);
                voice.heldByPause = true;
            }
        } else if (voice.heldByPause) {
            // Continues a paused source where it stopped, and starts from the beginning one that
            // was asked for during the pause.
            alSourcePlay(source);
            voice.heldByPause = false;
        }
    }
}

void AudioMixer::update(float realDelta, std::ostream& messages) {
    // First, because it may replace or drop output_, which everything below works on.
    checkDevice(realDelta, messages);
    if (!output_.context) return;
    if (hearing_.paused != effectsHeld_) holdEffects(hearing_.paused);
    const float target = hearing_.paused ? pauseDuckDecibels : 0.0f;
    const float step = duckDecibelsPerSecond * std::max(realDelta, 0.0f);
    // Moves towards the target by at most one step and stops exactly on it, so a long frame cannot
    // overshoot. A negative realDelta counts as 0.
    duckDecibels_ = duckDecibels_ < target ? std::min(target, duckDecibels_ + step)
                                           : std::max(target, duckDecibels_ - step);
    applyGains();
}

// Checks the device a few times a second (a cheap query); a lost one is closed
// and reopened by a worker, so no frame waits on the sound system.
void AudioMixer::checkDevice(float realDelta, std::ostream& messages) {
    if (reopening_) {
        // A wait of zero only asks whether the worker is done; get would block the frame until
        // then.
        if (reopening_->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        auto opened = reopening_->get();
        reopening_.reset();
        if (std::holds_alternative<AudioOutput>(opened)) {
            // Copied before `opened` is moved into adopt.
            const std::string name = std::get<AudioOutput>(opened).deviceName;
            adopt(std::move(opened), messages);
            lost_ = false;
            messages << "Sound: back on " << name << std::endl;
        }
        // A failed attempt is not printed; lost_ stays set and the next attempt follows after this
        // delay.
        secondsToRetry_ = retrySeconds;
        return;
    }
    if (lost_) {
        secondsToRetry_ -= realDelta;
        if (secondsToRetry_ > 0.0f) return;
        reopening_ = std::async(std::launch::async,
                                [this, request = request_] { return openOutput(request, pcm_); });
        return;
    }
    // Nothing to watch when no device was opened.
    if (!output_.device) return;
    secondsToCheck_ -= realDelta;
    if (secondsToCheck_ > 0.0f) return;
    secondsToCheck_ = connectionCheckSeconds;
    // probe_, when set, answers in place of the real connection query.
    if (probe_ ? probe_() : outputConnected(output_)) return;
    messages << "Sound: the device " << output_.deviceName
             << " went away; the game plays on silent and tries to reopen it every second"
             << std::endl;
    // Released on this thread before the worker destroys the context.
    alcMakeContextCurrent(nullptr);
    lost_ = true;
    // One-shots playing at the loss are gone for good; loops_ is kept, so the loops start again
    // from their beginning.
    voices_.clear();
    // Closing may wait on the sound server too: the worker does it, then
    // makes the first attempt to reopen.
    reopening_ = std::async(std::launch::async,
                            [this, old = std::move(output_), request = request_]() mutable {
                                closeOutput(old);
                                return openOutput(request, pcm_);
                            });
    // The lambda took the old output when it was created, but a moved-from struct may still hold
    // its old handles. Resetting it makes the checks on context, device and sources see that there
    // is no output.
    output_ = AudioOutput{};
}

} // namespace vantreval::audio
