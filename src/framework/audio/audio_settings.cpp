/*
 * Fills the settings from the file over their defaults and turns volumes into amplitudes. Reading
 * checks each volume against the range 0 to 1, and the gain functions apply the curve later, so
 * the stored values stay as the player wrote them.
 */
#include "framework/audio/audio_settings.h"

#include "framework/checked_settings.h"

#include <algorithm>
#include <ostream>

namespace vantreval::audio {

AudioSettings readAudioSettings(const SettingsFile& file, std::ostream& messages) {
    AudioSettings settings;
    CheckedSettings reader(file, "audio", "Window settings", messages);
    const auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    const std::string rule = "a volume from 0 to 1";
    reader.readReal("master", settings.master, rule, unit);
    reader.readReal("effects", settings.effects, rule, unit);
    reader.readReal("ambience", settings.ambience, rule, unit);
    reader.readReal("music", settings.music, rule, unit);
    // The last argument is only the text of the message, so it has to match the field's default.
    reader.readBoolean("mute", settings.mute, "false");
    reader.readReal("volume_unfocused", settings.volumeUnfocused, rule, unit);
    reader.readBoolean("mono", settings.mono, "false");
    reader.readBoolean("captions", settings.captions, "false");
    settings.device = file.getString("audio", "device", "");
    return settings;
}

float perceptualGain(float setting) {
    const float v = std::clamp(setting, 0.0f, 1.0f);
    return v * v * v;
}

// Master and group are each cubed: both at 0.5 give 0.125 x 0.125, about 0.016. Mute is not
// applied here.
float groupGain(const AudioSettings& settings, Group group) {
    const float volume = group == Group::effects    ? settings.effects
                         : group == Group::ambience ? settings.ambience
                                                    : settings.music;
    return perceptualGain(settings.master) * perceptualGain(volume);
}

} // namespace vantreval::audio
