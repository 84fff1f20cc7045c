#pragma once
// The [audio] section of window.ini: volumes per group on a perceptual curve,
// mute, the level while the window is in the background, mono, and the device.
#include "framework/audio/mixer_types.h"
#include "framework/settings_file.h"

#include <iosfwd>
#include <string>

namespace vantreval::audio {

struct AudioSettings {
    float master = 1.0f;
    float effects = 1.0f;
    float ambience = 0.8f;
    float music = 0.6f; // players turn music down first
    bool mute = false;
    float volumeUnfocused = 0.6f; // while another window has the focus
    bool mono = false;            // every sound in both ears alike, its distance kept
    bool captions = false;        // read, not heard: the game shows captions for its sounds
    std::string device;           // empty: the system's default

    bool operator==(const AudioSettings&) const = default;
};

// A value that cannot be used is reported on one line and the default kept.
AudioSettings readAudioSettings(const SettingsFile& file, std::ostream& messages);

// A volume setting in [0, 1] as an amplitude: the cube, so that equal steps
// of the setting sound like equal steps (0.5 is 18 dB down, 0 is silence).
float perceptualGain(float setting);

// The gain of one group before pause and window state: master x group.
float groupGain(const AudioSettings& settings, Group group);

} // namespace vantreval::audio
