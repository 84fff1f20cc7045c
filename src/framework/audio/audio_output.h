#pragma once
// One opened OpenAL device with its context and the sounds uploaded into
// buffers. Opening and closing may block (a sound server can be slow), so the
// mixer does both off the main thread once the game runs.
#include "framework/audio/sound_file.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantreval::audio {

struct AudioOutput {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::string deviceName;
    std::vector<ALuint> buffers; // one per sound; 0 where the sound is silent
    std::vector<ALuint> sources; // created on the thread that plays them
};

// What to open: a device by name (empty: the default) or, for tests, the
// loopback device that renders stereo floats into memory at `loopbackRate`.
struct OutputRequest {
    std::string deviceName;
    bool loopback = false;
    int loopbackRate = 48000;
};

// Opens the device and context and uploads `sounds` through a context of this
// thread only. The reason when it fails, with nothing left open.
std::variant<AudioOutput, std::string> openOutput(const OutputRequest& request,
                                                  const std::vector<PcmSound>& sounds);

// Deletes sources and buffers and closes the context and device. The context
// must not be current on another thread.
void closeOutput(AudioOutput& output);

// Renders `frames` stereo float frames from a loopback output.
void renderLoopback(const AudioOutput& output, float* stereo, int frames);

// Whether the device is still there (true when it cannot tell).
bool outputConnected(const AudioOutput& output);

} // namespace vantreval::audio
