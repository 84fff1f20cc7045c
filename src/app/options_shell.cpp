/*
 * Takes the player's option requests through to the settings files and the running game. load and
 * setBindings fill the view, handle carries out one request, and update, which has to be called
 * regularly, finishes a key capture and runs the countdown. view_.current holds what is in force
 * and is the base that changes are compared with, so edits are worked out before it is
 * overwritten. A display mode asked for by Apply is shown at once but waits in pendingMode_, and
 * reaches view_.current and the files only when the player keeps it.
 */
#include "app/options_shell.h"

#include "app/comfort_settings.h"
#include "app/frame_cap.h"
#include "app/game/game.h"
#include "app/glfw_input.h"
#include "app/language_start.h"
#include "app/binding_lines.h"
#include "app/options/interface_scale.h"
#include "app/pad/pad_device.h"
#include "app/window_mode.h"
#include "framework/audio/audio_mixer.h"
#include "framework/checked_settings.h"
#include "framework/settings_save.h"
#include "framework/translation.h"

#include <GLFW/glfw3.h>

#include <ostream>
#include <sstream>

namespace vantreval {

OptionValues readOptionValues(const SettingsFile& window, const SettingsFile& renderer,
                              std::ostream& messages) {
    OptionValues values;
    const WindowSettings windowSettings = readWindowSettings(window);
    values.display.fullscreen = windowSettings.fullscreen;
    values.display.width = windowSettings.width;
    values.display.height = windowSettings.height;
    const PacingSettings pacing = readPacingSettings(window, messages);
    values.display.vsync = pacing.vsync;
    values.display.maxFps = pacing.maxFps;
    values.display.profile = profileFromText(renderer.getString("quality", "profile", "auto"));
    // A text that does not parse as a number leaves renderScale none, so the profile decides.
    if (const auto scale = parseSettingReal(renderer.getString("quality", "render_scale", "")))
        values.display.renderScale = *scale;
    values.display.uiScale =
        readInterfaceScaleSetting(window.getString("window", "ui_scale", ""), messages);
    values.display.language = readLanguageSetting(window);
    const ViewSettings view = readViewSettings(window, messages);
    values.display.fieldOfView = view.fieldOfView;
    values.display.reduceGlare = view.reduceGlare;
    values.display.highContrastHud = view.highContrastHud;
    const ControlSettings controls = readControlSettings(window, messages);
    values.controls.mouseSensitivity = controls.mouseSensitivity;
    values.controls.invertMouseY = controls.invertMouseY;
    values.controls.stickSensitivity = controls.stick.radiansPerSecond;
    values.controls.invertStickY = controls.stick.invertY;
    values.controls.stickDeadZone = controls.deadZone.inner;
    values.controls.cameraCollision = readCameraCollision(window, messages);
    values.sound = audio::readAudioSettings(window, messages);
    return values;
}

// Only a reference to messages is kept, so the stream must outlive the shell.
OptionsShell::OptionsShell(std::filesystem::path configDirectory, std::ostream& messages)
    : configDirectory_(std::move(configDirectory)), messages_(messages) {}

// The raised revision makes the panel drop its draft and start from these values.
void OptionsShell::load(const OptionValues& current, ScreenSize screen) {
    view_.current = current;
    ++view_.revision;
    screen_ = screen;
    view_.windowSizes = windowSizesFitting(screen.width, screen.height,
                                           {current.display.width, current.display.height});
}

float OptionsShell::interfaceScale() const {
    // The call is qualified because this method hides the free function of the same name.
    return vantreval::interfaceScale(view_.current.display.uiScale, contentScale_,
                                     view_.current.display.highContrastHud);
}

// apply is kept but not called here; it runs later, when a rebinding or a reset changes the list.
void OptionsShell::setBindings(std::vector<Binding> defaults, std::vector<Binding> bindings,
                               std::function<void(const std::vector<Binding>&)> apply) {
    defaultBindings_ = std::move(defaults);
    bindings_ = std::move(bindings);
    applyBindings_ = std::move(apply);
    showBindings();
}

void OptionsShell::showBindings() {
    view_.bindings = bindingLines(bindings_);
}

bool OptionsShell::captureKey(int glfwKey) {
    return capture_.key(glfwKey);
}

// Does nothing until the capture has caught an input, so update can call it throughout the wait. A
// changed list is shown, applied and then saved as edits worked out against the shipped bindings;
// a list that rebind left as it was gives only a notice.
void OptionsShell::finishRebinding() {
    const std::optional<InputCapture::Caught> caught = capture_.take();
    if (!caught) return;
    view_.capturing.reset();
    const Rebinding result = rebind(bindings_, caught->action, caught->input);
    notSaved_ = false;
    view_.notice = result.notice;
    if (result.bindings == bindings_) return;
    bindings_ = result.bindings;
    showBindings();
    if (applyBindings_) applyBindings_(bindings_);
    std::vector<SettingEdit> edits;
    for (IniChange& change : bindingChanges(defaultBindings_, bindings_))
        edits.push_back({OptionsFile::window, std::move(change)});
    // save overwrites the notice, so it is set aside and put back when saving went well; a failure
    // line is left standing. The comparison relies on save using the same translated text.
    const std::string notice = view_.notice;
    save(edits);
    if (view_.notice == tr("Saved.")) view_.notice = notice; // the rebinding's own line says more
}

// An empty list returns before the notice is touched, so applying without changes says nothing
// new.
void OptionsShell::save(const std::vector<SettingEdit>& edits) {
    if (edits.empty()) return;
    // Set before the early return below, so a run without a config directory counts as not saved.
    notSaved_ = true;
    if (configDirectory_.empty()) {
        messages_ << "Not saved: there is no config directory; the settings hold for this run."
                  << std::endl;
        view_.notice = tr("Not saved: there is no config directory; the settings hold for this run.");
        return;
    }
    // Problems are gathered here first: an empty text is taken as success, otherwise its first
    // line goes into the notice and all of it to messages_.
    std::ostringstream problems;
    const auto saveFile = [&](OptionsFile file, const char* path) {
        const std::vector<IniChange> changes = editsFor(edits, file);
        if (!changes.empty())
            saveSettingChanges(userSettingsPath(path, configDirectory_), changes, problems);
    };
    saveFile(OptionsFile::window, windowSettingsPath);
    saveFile(OptionsFile::renderer, rendererSettingsPath);
    messages_ << problems.str() << std::flush;
    notSaved_ = !problems.str().empty();
    view_.notice = problems.str().empty()
                       ? std::string(tr("Saved."))
                       : trFill("Not saved (the settings hold for this run): {problem}",
                                {{"problem", problems.str().substr(0, problems.str().find('\n'))}});
}

// Puts the values in force except for the display mode, which is left to applyDisplayMode. The
// control settings are built afresh, so what the options do not hold has the defaults of
// ControlSettings.
void OptionsShell::applyLive(const OptionValues& values, const OptionsTargets& targets) {
    const ControlOptions& c = values.controls;
    ControlSettings controls;
    controls.mouseSensitivity = c.mouseSensitivity;
    controls.invertMouseY = c.invertMouseY;
    controls.stick = {c.stickSensitivity, c.invertStickY};
    controls.deadZone.inner = c.stickDeadZone;
    if (targets.source) targets.source->setControls(controls);
    if (targets.pad) targets.pad->setStick(controls.stick, controls.deadZone);
    if (targets.game) {
        targets.game->setCameraCollision(c.cameraCollision);
        targets.game->setFieldOfView(values.display.fieldOfView);
        targets.game->setCaptionsShown(values.sound.captions);
        targets.game->setInterfaceScale(vantreval::interfaceScale(
            values.display.uiScale, contentScale_, values.display.highContrastHud));
        targets.game->setHighContrastHud(values.display.highContrastHud);
        targets.game->setReduceGlare(values.display.reduceGlare);
    }
    if (targets.cap) targets.cap->setMaxFps(values.display.maxFps);
    // With vsync none the swap interval stays as it is. GLFW needs a current context on the
    // calling thread here.
    if (targets.window && values.display.vsync) glfwSwapInterval(*values.display.vsync ? 1 : 0);
    if (targets.mixer) {
        audio::AudioSettings sound = values.sound;
        sound.device = targets.mixer->settings().device; // opened at start-up, kept
        if (sound != targets.mixer->settings()) targets.mixer->setSettings(sound);
    }
}

// toggleFullscreen flips the state, so it is called only when the wanted state differs from the
// real one. The size follows the toggle and is set only for windowed mode: on a full screen window
// GLFW would take it as a video mode change.
void OptionsShell::applyDisplayMode(const DisplayOptions& mode, const OptionsTargets& targets) {
    if (!targets.window || !targets.windowMode) return;
    const bool fullscreen = targets.windowMode->fullscreen(targets.window);
    if (mode.fullscreen != fullscreen) targets.windowMode->toggleFullscreen(targets.window);
    if (!mode.fullscreen) glfwSetWindowSize(targets.window, mode.width, mode.height);
}

// Puts the window back where handle found it before the change; full screen has no position to
// restore. view_.current does not take a tried mode before it is kept, so raising the revision is
// enough to bring the panel's draft back.
void OptionsShell::revertDisplay(const DisplayOptions& previous, const OptionsTargets& targets) {
    applyDisplayMode(previous, targets);
    if (targets.window && !previous.fullscreen)
        glfwSetWindowPos(targets.window, windowX_, windowY_);
    view_.keepSecondsLeft = 0;
    notSaved_ = false;
    view_.notice = tr("The display mode went back.");
    ++view_.revision;
}

void OptionsShell::handle(const OptionsRequest& request, double now,
                          const OptionsTargets& targets) {
    if (request.keepDisplay) {
        if (*request.keepDisplay) {
            // An answer that comes when no question is open changes nothing.
            if (confirm_.asking()) {
                // view_.current still has the old mode, so the edits are just the mode keys that
                // differ: width and height when a window goes from 1280x720 to 1920x1080.
                OptionValues kept = view_.current;
                kept.display.fullscreen = pendingMode_.fullscreen;
                kept.display.width = pendingMode_.width;
                kept.display.height = pendingMode_.height;
                const std::vector<SettingEdit> edits = changedSettings(view_.current, kept);
                confirm_.keep();
                view_.keepSecondsLeft = 0;
                view_.current = kept;
                save(edits);
                ++view_.revision;
            }
        } else if (const std::optional<DisplayOptions> previous = confirm_.revert()) {
            revertDisplay(*previous, targets);
        }
    }
    if (request.apply) {
        const OptionValues& wanted = *request.apply;
        // Everything but the display mode is saved and applied now. With 1280x720 in force and
        // 1920x1080 plus mono wanted, this saves only audio/mono; width and height are saved once
        // the player keeps them.
        const OptionValues rest = withDisplayModeOf(wanted, view_.current.display);
        save(changedSettings(view_.current, rest));
        applyLive(rest, targets);
        if (displayModeChanged(view_.current.display, wanted.display)) {
            // While a question is open the window already has a tried mode, so its place then is
            // not the one to go back to.
            if (targets.window && !confirm_.asking())
                glfwGetWindowPos(targets.window, &windowX_, &windowY_);
            // The way back is the mode in force, even when a second change comes during the
            // countdown.
            confirm_.start(view_.current.display, now);
            pendingMode_ = wanted.display;
            applyDisplayMode(wanted.display, targets);
            view_.keepSecondsLeft = confirm_.secondsLeft(now);
        }
        // Comes last because the comparisons above need the old values.
        view_.current = rest;
    }
    if (request.rebind && *request.rebind >= 0 &&
        *request.rebind < static_cast<int>(bindings_.size())) {
        const Binding& binding = bindings_[static_cast<size_t>(*request.rebind)];
        capture_.start(binding.action);
        view_.capturing = *request.rebind;
        notSaved_ = false;
        view_.notice = trFill("Press the new key or pad button for {action}; Escape cancels.",
                              {{"action", tr(binding.label)}});
    }
    if (request.reset) {
        std::vector<SettingEdit> edits = pageReset(*request.reset);
        // The bindings are on the controls page.
        if (*request.reset == OptionsPage::controls)
            for (const Binding& binding : bindings_)
                edits.push_back(
                    {OptionsFile::window, {keysSection, binding.action, std::nullopt}});
        // The save has to come before the files are read again, or the values read would still
        // include the keys being removed.
        save(edits);
        const SettingsFile window(windowSettingsPath, configDirectory_, messages_);
        const SettingsFile renderer(rendererSettingsPath, configDirectory_, messages_);
        const OptionValues fresh = readOptionValues(window, renderer, messages_);
        // Only the page that was reset takes the fresh values; the others stay as they are in
        // force, even where they were not saved.
        OptionValues reset = view_.current;
        if (*request.reset == OptionsPage::display) {
            reset.display = fresh.display;
            if (displayModeChanged(view_.current.display, reset.display))
                applyDisplayMode(reset.display, targets);
        } else if (*request.reset == OptionsPage::sound) {
            reset.sound = fresh.sound;
        } else {
            reset.controls = fresh.controls;
            if (bindings_ != defaultBindings_) {
                bindings_ = defaultBindings_;
                showBindings();
                if (applyBindings_) applyBindings_(bindings_);
            }
        }
        applyLive(reset, targets);
        view_.current = reset;
        if (view_.notice == tr("Saved.")) view_.notice = tr("Back to the defaults.");
        ++view_.revision;
    }
    // A line is about the page it was said on; one that the settings were not
    // saved stays until the panel closes.
    if (request.close || (request.pageLeft && !notSaved_)) {
        view_.notice.clear();
        notSaved_ = false;
    }
}

void OptionsShell::update(double now, const OptionsTargets& targets) {
    // The mute key acts outside the panel; the sound page shows what it did.
    if (targets.mixer && targets.mixer->settings().mute != view_.current.sound.mute) {
        // Nothing is saved here; the raised revision makes the panel take its draft anew.
        view_.current.sound.mute = targets.mixer->settings().mute;
        ++view_.revision;
    }
    if (capture_.action()) {
        if (targets.padButtons) capture_.pad(targets.padButtons());
        finishRebinding();
    }
    if (!confirm_.asking()) return;
    // The view takes 0 to mean that no question is open, so a remainder of 0 is shown as 1 until
    // the question expires and revertDisplay sets it to 0.
    view_.keepSecondsLeft = std::max(1, confirm_.secondsLeft(now));
    if (const std::optional<DisplayOptions> previous = confirm_.expired(now))
        revertDisplay(*previous, targets);
}

} // namespace vantreval
