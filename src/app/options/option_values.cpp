/*
 * Turns the difference between two sets of option values into edits of the settings files. One
 * table ties an option to its page, file, section, key name and a function that writes its value
 * as text; changedSettings walks it to compare two sets, pageReset to remove a page's keys. Edits
 * for both files come back in one list, in table order, and editsFor picks out the part for one
 * file.
 */
#include "app/options/option_values.h"

#include "framework/checked_settings.h"

#include <functional>

namespace vantreval {
namespace {

std::string boolText(bool on) {
    return on ? "true" : "false";
}

// One key of the options: its page, file, section and name, and its value
// as written (none: the key is taken out and the shipped value applies).
struct OptionKey {
    OptionsPage page;
    OptionsFile file;
    const char* section;
    const char* name;
    std::function<std::optional<std::string>(const OptionValues&)> text;
};

// An absent value stays absent instead of becoming text, which is how an automatic scale ends up
// as a removed key.
std::optional<std::string> realText(std::optional<float> value) {
    if (!value) return std::nullopt;
    return formatSettingReal(*value);
}

const std::vector<OptionKey>& optionKeys() {
    using P = OptionsPage;
    using F = OptionsFile;
    using V = const OptionValues&;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // An option without a row here is neither saved nor reset; the sound device is one of these.
    static const std::vector<OptionKey> keys = {
        {P::display, F::window, "window", "fullscreen",
         [](V v) { return boolText(v.display.fullscreen); }},
        {P::display, F::window, "window", "width",
         [](V v) { return std::to_string(v.display.width); }},
        {P::display, F::window, "window", "height",
         [](V v) { return std::to_string(v.display.height); }},
        {P::display, F::window, "window", "vsync",
         [](V v) -> std::optional<std::string> {
             // None must stay apart from false: none removes the key, while false writes "false".
             if (!v.display.vsync) return std::nullopt;
             return boolText(*v.display.vsync);
         }},
        {P::display, F::window, "window", "max_fps",
         [](V v) { return std::to_string(v.display.maxFps); }},
        {P::display, F::renderer, "quality", "profile",
         [](V v) { return std::string(profileText(v.display.profile)); }},
        {P::display, F::renderer, "quality", "render_scale",
         [](V v) { return realText(v.display.renderScale); }},
        {P::display, F::window, "window", "ui_scale",
         [](V v) { return realText(v.display.uiScale); }},
        {P::display, F::window, "window", "language",
         [](V v) -> std::optional<std::string> {
             if (v.display.language.empty()) return std::nullopt;
             return v.display.language;
         }},
        {P::display, F::window, "window", "field_of_view",
         [](V v) { return formatSettingReal(v.display.fieldOfView); }},
        {P::display, F::window, "window", "reduce_glare",
         [](V v) { return boolText(v.display.reduceGlare); }},
        {P::display, F::window, "window", "high_contrast_hud",
         [](V v) { return boolText(v.display.highContrastHud); }},
        {P::controls, F::window, "controls", "mouse_sensitivity",
         [](V v) { return formatSettingReal(v.controls.mouseSensitivity); }},
        {P::controls, F::window, "controls", "invert_mouse_y",
         [](V v) { return boolText(v.controls.invertMouseY); }},
        {P::controls, F::window, "controls", "stick_sensitivity",
         [](V v) { return formatSettingReal(v.controls.stickSensitivity); }},
        {P::controls, F::window, "controls", "invert_stick_y",
         [](V v) { return boolText(v.controls.invertStickY); }},
        {P::controls, F::window, "controls", "stick_dead_zone",
         [](V v) { return formatSettingReal(v.controls.stickDeadZone); }},
        {P::controls, F::window, "controls", "camera_collision",
         [](V v) { return boolText(v.controls.cameraCollision); }},
        {P::sound, F::window, "audio", "master",
         [](V v) { return formatSettingReal(v.sound.master); }},
        {P::sound, F::window, "audio", "effects",
         [](V v) { return formatSettingReal(v.sound.effects); }},
        {P::sound, F::window, "audio", "ambience",
         [](V v) { return formatSettingReal(v.sound.ambience); }},
        {P::sound, F::window, "audio", "music",
         [](V v) { return formatSettingReal(v.sound.music); }},
        {P::sound, F::window, "audio", "mute", [](V v) { return boolText(v.sound.mute); }},
        {P::sound, F::window, "audio", "volume_unfocused",
         [](V v) { return formatSettingReal(v.sound.volumeUnfocused); }},
        {P::sound, F::window, "audio", "mono", [](V v) { return boolText(v.sound.mono); }},
        {P::sound, F::window, "audio", "captions",
         [](V v) { return boolText(v.sound.captions); }},
    };
    return keys;
}

} // namespace

// Compares the written text, not the values themselves, so two numbers that format alike give no
// edit. Going from width 1280 to 1920 with all else equal gives one edit, window/width with
// "1920"; vsync going from true to none gives one without a value, and none on both sides gives
// nothing.
std::vector<SettingEdit> changedSettings(const OptionValues& before, const OptionValues& after) {
    std::vector<SettingEdit> edits;
    for (const OptionKey& key : optionKeys()) {
        std::optional<std::string> was = key.text(before);
        std::optional<std::string> now = key.text(after);
        if (was != now) edits.push_back({key.file, {key.section, key.name, std::move(now)}});
    }
    return edits;
}

// Tests the same three fields that withDisplayModeOf carries over. Keep the two in step: the shell
// holds back what the one carries over and asks about it when the other says true.
bool displayModeChanged(const DisplayOptions& before, const DisplayOptions& after) {
    return before.fullscreen != after.fullscreen || before.width != after.width ||
           before.height != after.height;
}

OptionValues withDisplayModeOf(OptionValues after, const DisplayOptions& before) {
    after.display.fullscreen = before.fullscreen;
    after.display.width = before.width;
    after.display.height = before.height;
    return after;
}

// A key of the page gets its edit whether or not the player's file holds it, since no file is read
// here.
std::vector<SettingEdit> pageReset(OptionsPage page) {
    std::vector<SettingEdit> edits;
    for (const OptionKey& key : optionKeys())
        if (key.page == page) edits.push_back({key.file, {key.section, key.name, std::nullopt}});
    return edits;
}

std::vector<IniChange> editsFor(const std::vector<SettingEdit>& edits, OptionsFile file) {
    std::vector<IniChange> changes;
    for (const SettingEdit& edit : edits)
        if (edit.file == file) changes.push_back(edit.change);
    return changes;
}

const char* profileText(ProfileOption profile) {
    switch (profile) {
    case ProfileOption::low:
        return "low";
    case ProfileOption::medium:
        return "medium";
    case ProfileOption::full:
        return "full";
    // Leaves the switch for the shared return, which also catches a value outside the enumerators.
    case ProfileOption::automatic:
        break;
    }
    return "auto";
}

// Upper case is accepted for ASCII letters only: "Medium" becomes "medium" and matches. Spaces are
// not trimmed, so " low" gives automatic, as does an empty text.
ProfileOption profileFromText(const std::string& text) {
    std::string key = text;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (key == "low") return ProfileOption::low;
    if (key == "medium") return ProfileOption::medium;
    if (key == "full") return ProfileOption::full;
    return ProfileOption::automatic;
}

} // namespace vantreval
