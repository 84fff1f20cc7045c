/*
 * Turns a request into a ready OpenAL output and takes it down again. Opening goes from device to
 * context to one buffer per sound; if the device or context fails, a reason comes back instead.
 * The output is returned with no sources and with no context current on the opening thread, so
 * whoever plays it makes the context current and creates the sources. Closing goes through the
 * same steps backwards.
 */
#include "framework/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

namespace vantreval::audio {
namespace {

std::string alcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text ? text : "unknown error";
}

} // namespace

std::variant<AudioOutput, std::string> openOutput(const OutputRequest& request,
                                                  const std::vector<PcmSound>& sounds) {
    AudioOutput output;
    output.loopback = request.loopback;
    output.deviceName = request.deviceName;
    std::vector<ALCint> attributes;
    if (request.loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return std::string("OpenAL has no loopback device");
        output.device = alcLoopbackOpenDeviceSOFT(nullptr);
        output.deviceName = "loopback";
        // Plain stereo panning, no head-related filters: sample-exact tests.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      request.loopbackRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE};
    } else {
        output.device =
            alcOpenDevice(request.deviceName.empty() ? nullptr : request.deviceName.c_str());
    }
    if (!output.device) {
        return request.deviceName.empty()
                   ? std::string("no sound device could be opened")
                   : "the sound device \"" + request.deviceName + "\" could not be opened";
    }
    if (!request.loopback) {
        // An empty request opened the default device, so the name the device reports replaces the
        // requested one, which stays if there is none.
        const ALCchar* name = alcGetString(output.device, ALC_DEVICE_SPECIFIER);
        if (name) output.deviceName = name;
    }
    // The list ends with a zero; for an ordinary device that is all it holds, which leaves every
    // attribute at its default.
    attributes.push_back(0);
    output.context = alcCreateContext(output.device, attributes.data());
    if (!output.context) {
        // The text is built before the device closes, because the error is read from the open
        // device.
        const std::string reason =
            "its context could not be created (" + alcErrorText(output.device) + ")";
        alcCloseDevice(output.device);
        return reason;
    }
    if (!alcSetThreadContext(output.context)) {
        alcDestroyContext(output.context);
        alcCloseDevice(output.device);
        return std::string("OpenAL cannot give this thread a context");
    }
    // Clears any earlier error, so that the check after the first upload sees only its own.
    alGetError();
    // Buffers keep the index of their sound, so a skipped or failed one leaves 0 in its slot and
    // does not shift the rest.
    output.buffers.assign(sounds.size(), 0);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const PcmSound& pcm = sounds[i];
        if (pcm.samples.empty()) continue;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(
            buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
            static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
        // One sound that fails to upload falls silent without failing the whole output.
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            continue;
        }
        output.buffers[i] = buffer;
    }
    // Lets go of the context so that another thread can take it; the buffers stay with the device.
    alcSetThreadContext(nullptr);
    return output;
}

void closeOutput(AudioOutput& output) {
    if (!output.device) return;
    if (output.context && alcSetThreadContext(output.context)) {
        if (!output.sources.empty()) {
            // Sources go before buffers, since OpenAL refuses to delete a buffer that a source
            // still uses.
            alSourceStopv(static_cast<ALsizei>(output.sources.size()), output.sources.data());
            alDeleteSources(static_cast<ALsizei>(output.sources.size()), output.sources.data());
        }
        for (ALuint buffer : output.buffers)
            if (buffer) alDeleteBuffers(1, &buffer);
        alcSetThreadContext(nullptr);
    }
    if (output.context) alcDestroyContext(output.context);
    alcCloseDevice(output.device);
    // With the device null again, a second close returns at once.
    output = AudioOutput{};
}

// Needs room for two floats a frame, so 480 frames fill 960; for any other output the memory is
// left untouched.
void renderLoopback(const AudioOutput& output, float* stereo, int frames) {
    if (output.loopback && output.device) alcRenderSamplesSOFT(output.device, stereo, frames);
}

bool outputConnected(const AudioOutput& output) {
    if (!output.device || output.loopback) return true;
    if (!alcIsExtensionPresent(output.device, "ALC_EXT_disconnect")) return true;
    // Starts as connected, so a query that writes nothing does not report a loss.
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(output.device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

} // namespace vantreval::audio
