/*
 * Connects the window's input, the sound, the options and the screenshots to a running game. The
 * constructor builds one bound key table and hands it to the devices; showKeys and attach then tie
 * in a game, and later rebinding changes that same table. From then on afterInput carries out what
 * the game and its options panel asked for, and updateSound passes on the camera, the events and
 * the time gone by. attach must come before afterInput, which uses the options shell that attach
 * creates.
 */
#include "app/shell_services.h"

#include "app/control_names.h"
#include "app/game/game.h"
#include "app/game_bindings.h"
#include "app/gamepad_source.h"
#include "app/keys/bound_key_table.h"
#include "app/pad_navigation.h"
#include "app/window_setup.h"
#include "framework/asset_locator.h"
#include "framework/translation.h"
#include "framework/user_directories.h"
#include "render/framebuffer_readback.h"
#include "render/screenshot_file.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <ctime>
#include <iostream>

namespace vantreval {

void startGamepads() {
    loadGamepadMappings(processEnvironment(), std::cout);
    watchGamepads();
}

// Members are initialised in the order the class declares them, which this list relies on: keys_
// is built from shippedBindings_ and playerBindings_, so both must stay declared above it.
ShellServices::ShellServices(GLFWwindow* window, const SettingsFile& windowFile,
                             const ControlSettings& controls, const audio::AudioSettings& audio,
                             const PacingSettings& pacing)
    : window_(window), devices_(window), shippedBindings_(defaultBindings()),
      playerBindings_(
          readBindings(shippedBindings_, windowFile.sectionKeys(keysSection), std::cout)),
      keys_(boundKeyTable(defaultKeyTable(), shippedBindings_, playerBindings_)),
      gamepad_(readGamepad, controls.stick, controls.deadZone),
      sound_(loadGameSounds(findAssetFile, std::cout), audio), cap_(pacing.maxFps) {
    registerInputCallbacks(window_, devices_);
    devices_.setControls(controls);
    devices_.setKeyTable(keys_);
    gamepad_.setKeyTable(keys_);
    devices_.addDevice(gamepad_);
    sound_.open(std::cout);
}

void ShellServices::showKeys(Game& game) {
    game.setControls(controlLines(keys_, false));
    game.setPauseKeys(pauseKeys(keys_));
    // The listener holds the game by reference, so the game must live as long as the pad is still
    // being read. Until the first reading the controls panel shows the keys without the pad's.
    gamepad_.onPresenceChange([this, &game](bool connected) {
        padConnected_ = connected;
        game.setControls(controlLines(keys_, connected));
    });
}

void ShellServices::applyBindings(Game& game, const std::vector<Binding>& bindings) {
    // Assigned in place: the pad's reader keeps a pointer to keys_, so it sees the new bindings
    // without being told. The panels were given finished texts and need them again.
    keys_ = boundKeyTable(defaultKeyTable(), shippedBindings_, bindings);
    game.setControls(controlLines(keys_, padConnected_));
    game.setPauseKeys(pauseKeys(keys_));
}

void ShellServices::attach(Game& game, const SettingsFile& windowFile,
                           const SettingsFile& rendererFile, bool readContentScale) {
    sound_.startAmbience(game.playerPosition());
    options_.emplace(configDirectory(), std::cout);
    options_->load(readOptionValues(windowFile, rendererFile, std::cout), primaryScreenSize());
    float contentScale = 1.0f;
    if (readContentScale) glfwGetWindowContentScale(window_, &contentScale, nullptr);
    // The scale must be set before interfaceScale() is read on the next line. It stays 1 unless
    // the monitor's was asked for, and then only the horizontal one is used.
    options_->setContentScale(contentScale);
    game.setInterfaceScale(options_->interfaceScale());
    const DisplayOptions& display = options_->view().current.display;
    game.setFieldOfView(display.fieldOfView);
    game.setReduceGlare(display.reduceGlare);
    game.setHighContrastHud(display.highContrastHud);
    game.setCaptionsShown(options_->view().current.sound.captions);
    game.setOptionsView(&options_->view());
    devices_.setKeyCapture([this](int key) { return options_->captureKey(key); });
    options_->setBindings(shippedBindings_, playerBindings_,
                          [this, &game](const std::vector<Binding>& b) { applyBindings(game, b); });
    game.setPadNavigation([this] { return padNavigation(readGamepad(), keys_); });
    // Starts the sound's clock at the present, so that the first update does not count the time
    // before this call as one long step.
    lastSoundSeconds_ = game.clock().realSeconds;
}

void ShellServices::afterInput(Game& game, FrameSource& source) {
    // Paused, the cursor is the player's; captured again, its first motion
    // is not a turn.
    if (game.paused() == cursorCaptured_) {
        // Equal flags mean the two disagree: paused with the cursor captured, or running with it
        // free. The mode is therefore set only on a change, not every frame.
        cursorCaptured_ = !game.paused();
        glfwSetInputMode(window_, GLFW_CURSOR,
                         cursorCaptured_ ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
        devices_.events().recapture();
    }
    if (game.lastEffects().toggleFullscreen) windowMode_.toggleFullscreen(window_);
    if (game.lastEffects().toggleMute) {
        sound_.toggleMute();
        // The notice reads the state after the toggle, so it names the new one.
        game.showNotice(muteNotice(sound_.muted(), keys_), 1.5f);
    }
    // The seed the pause panel's button copied.
    if (const std::optional<std::string> text = game.takeClipboardText())
        glfwSetClipboardString(window_, text->c_str());
    carryOutOptions(game, source);
}

// What the options panel asked for in the last frame, carried out.
void ShellServices::carryOutOptions(Game& game, FrameSource& source) {
    OptionsTargets targets{window_, &devices_, &gamepad_, &game, &cap_, &windowMode_, {}};
    targets.padButtons = [] {
        std::optional<std::array<bool, capturedPadButtons>> buttons;
        if (const std::optional<PadState> pad = readGamepad()) buttons = pad->buttons;
        return buttons;
    };
    targets.mixer = &sound_.mixer();
    const OptionsRequest request = game.takeOptionsRequest();
    // A request is handled before the update of the same frame; the update runs even when nothing
    // was asked.
    if (!request.empty()) options_->handle(request, source.now(), targets);
    options_->update(source.now(), targets);
}

// Minimised, no frame ran: the last frame's events were heard. The step is
// the game clock's real time since the last update, which counts the time
// away too (the frame's own step does not).
void ShellServices::updateSound(const Game& game, bool minimised) {
    const double now = game.clock().realSeconds;
    GameSound::FrameView view;
    view.camera = listenerFromView(game.cameraView());
    view.player = game.playerPosition();
    view.hearing.paused = game.paused();
    view.hearing.minimised = minimised;
    view.hearing.focused = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
    view.realDelta = static_cast<float>(now - lastSoundSeconds_);
    // Moved on while minimised too, so coming back does not deliver the whole absence as one step.
    // With updates at 10.0 and 10.5 seconds the second gets 0.5.
    lastSoundSeconds_ = now;
    static const GameEvents none;
    sound_.frame(minimised ? none : game.events(), view, std::cout);
}

void ShellServices::saveScreenshot(Game& game) {
    int width = 0, height = 0;
    // The size in pixels, which can differ from the window's size on a scaled display;
    // glReadPixels counts in these.
    glfwGetFramebufferSize(window_, &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills our own struct instead of the static one that localtime shares between
    // callers.
    localtime_r(&now, &local);
    const std::filesystem::path data = dataDirectory();
    if (data.empty()) {
        std::cout << "Screenshot not saved: there is no home directory for the player's files"
                  << std::endl;
        return;
    }
    const auto path =
        writeScreenshot(data, local, width, height, readRgbPixels(width, height), std::cout);
    if (!path) return;
    std::cout << "Saved " << path->string() << std::endl;
    game.showNotice(trFill("Saved {file}", {{"file", path->string()}}), 2.0f);
}

} // namespace vantreval
