#pragma once
// What the options panel shows and changes, as plain values, and where each
// lives in the settings files. Only the keys the player changed are written;
// "Reset to defaults" takes a page's keys out of the player's files so the
// shipped values apply again.
#include "framework/audio/audio_settings.h"
#include "framework/ini_edit.h"

#include <optional>
#include <string>
#include <vector>

namespace vantreval {

enum class OptionsPage { display, controls, sound };

enum class ProfileOption { automatic, low, medium, full };

struct DisplayOptions {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<bool> vsync; // none: the driver decides
    int maxFps = 0;            // 0: no cap
    ProfileOption profile = ProfileOption::automatic;
    std::optional<float> renderScale; // none: the profile's (automatic)
    std::optional<float> uiScale;     // none: the monitor's (automatic)
    std::string language;             // a shipped language's code; "": the system's
    float fieldOfView = 60.0f;        // vertical, in degrees
    bool reduceGlare = false;
    bool highContrastHud = false;

    bool operator==(const DisplayOptions&) const = default;
};

// The inner radius of the stick's dead zone, and its sane range.
inline constexpr float defaultStickDeadZone = 0.18f;
inline constexpr float smallestStickDeadZone = 0.0f;
inline constexpr float largestStickDeadZone = 0.6f;

struct ControlOptions {
    float mouseSensitivity = 1.0f;
    bool invertMouseY = false;
    float stickSensitivity = 3.0f;
    bool invertStickY = false;
    float stickDeadZone = defaultStickDeadZone;
    bool cameraCollision = false;

    bool operator==(const ControlOptions&) const = default;
};

struct OptionValues {
    DisplayOptions display;
    ControlOptions controls;
    audio::AudioSettings sound; // the device is not the panel's: never written from here

    bool operator==(const OptionValues&) const = default;
};

// The two settings files the options live in.
enum class OptionsFile { window, renderer };

struct SettingEdit {
    OptionsFile file;
    IniChange change;
};

// The keys whose values differ between `before` and `after`, with the new
// values as they are written (a value that means "automatic" removes its key).
std::vector<SettingEdit> changedSettings(const OptionValues& before, const OptionValues& after);

// The display mode (full screen, window size) differs: it asks "Keep this?".
bool displayModeChanged(const DisplayOptions& before, const DisplayOptions& after);
// `after` with the display mode of `before`.
OptionValues withDisplayModeOf(OptionValues after, const DisplayOptions& before);

// Removes every key of `page` from the player's files, and no other key.
std::vector<SettingEdit> pageReset(OptionsPage page);

// The edits for one file, in order.
std::vector<IniChange> editsFor(const std::vector<SettingEdit>& edits, OptionsFile file);

// Text of the profile key's value, and back ("auto" for anything else).
const char* profileText(ProfileOption profile);
ProfileOption profileFromText(const std::string& text);

} // namespace vantreval
