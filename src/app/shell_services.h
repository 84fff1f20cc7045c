#pragma once
// The shell's services around the game: the window's devices with the
// player's bound key table, the gamepad (its mappings read at start), the
// sound, the options shell and the screenshot, with what each does between
// frames: the cursor, full screen, the mute key and its notice, the options'
// requests, the sound's frame.
#include "app/comfort_settings.h"
#include "app/frame_cap.h"
#include "app/game/game_sound.h"
#include "app/glfw_input.h"
#include "app/keys/key_bindings.h"
#include "app/keys/key_table.h"
#include "app/options_shell.h"
#include "app/pad/pad_device.h"
#include "app/window_mode.h"
#include "framework/audio/audio_settings.h"
#include "framework/settings_file.h"

#include <optional>
#include <vector>

struct GLFWwindow;

namespace vantreval {

class FrameSource;
class Game;

// The community's pad mappings (environment and config file), and the
// gamepads watched as they come and go. GLFW must be started.
void startGamepads();

class ShellServices {
public:
    // The devices read the player's [keys] over the shipped bindings; the
    // pad joins them; the sound loads and opens (without a device, or with a
    // sound missing, the game plays on with what there is).
    ShellServices(GLFWwindow* window, const SettingsFile& windowFile,
                  const ControlSettings& controls, const audio::AudioSettings& audio,
                  const PacingSettings& pacing);
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    GLFWwindow* window() const { return window_; }
    // The keyboard and the mouse, with the pad's part added to each record.
    GlfwFrameSource& devices() { return devices_; }

    // The controls panel and the pause panel name the keys as bound; the
    // controls panel lists the pad's controls while a pad is connected.
    void showKeys(Game& game);
    // Once the game has started: the ambience, the options shell with the
    // player's values and bindings, the interface scale (the monitor's
    // content scale when `readContentScale`), the panels' pad navigation.
    void attach(Game& game, const SettingsFile& windowFile, const SettingsFile& rendererFile,
                bool readContentScale);

    // After the game took a record: the cursor follows the pause, full
    // screen and mute as asked, a copied seed goes to the clipboard, then
    // what the options panel asked for.
    void afterInput(Game& game, FrameSource& source);
    // Once a frame (and while minimised): the ears at the camera, the
    // frame's events heard.
    void updateSound(const Game& game, bool minimised);
    // The final picture, HUD included, from the back buffer before the swap.
    void saveScreenshot(Game& game);
    FrameCap& cap() { return cap_; }

private:
    void carryOutOptions(Game& game, FrameSource& source);
    void applyBindings(Game& game, const std::vector<Binding>& bindings);

    GLFWwindow* window_;
    GlfwFrameSource devices_;
    const std::vector<Binding> shippedBindings_;
    const std::vector<Binding> playerBindings_; // as the player's file has them
    KeyTable keys_;                             // the bound table every reader reads
    PadDevice gamepad_;
    GameSound sound_;
    std::optional<OptionsShell> options_;
    WindowMode windowMode_;
    FrameCap cap_;
    bool padConnected_ = false;
    bool cursorCaptured_ = true;
    double lastSoundSeconds_ = 0.0; // the game clock's real seconds at the sound's last update
};

} // namespace vantreval
