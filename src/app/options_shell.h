#pragma once
// Carries out what the player asks of the options panel: saves the changed
// keys into the player's settings files and makes the new values take effect
// at once (camera, pad, frame cap, vsync, display mode, sound), asks "Keep this?"
// after a display mode change and goes back when it is not kept.
#include "app/options/display_confirm.h"
#include "app/keys/input_capture.h"
#include "app/keys/key_bindings.h"
#include "app/options/options_panel_state.h"
#include "app/startup_settings.h"
#include "framework/settings_file.h"

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

struct GLFWwindow;

namespace vantreval {

class FrameCap;
class Game;
class GlfwFrameSource;
class PadDevice;
class WindowMode;
namespace audio {
class AudioMixer;
}

// What is in force according to the two settings files.
OptionValues readOptionValues(const SettingsFile& window, const SettingsFile& renderer,
                              std::ostream& messages);

// The parts of the running game the options act on; any may be null.
struct OptionsTargets {
    GLFWwindow* window = nullptr;
    GlfwFrameSource* source = nullptr;
    PadDevice* pad = nullptr;
    Game* game = nullptr;
    FrameCap* cap = nullptr;
    WindowMode* windowMode = nullptr;
    // The pad's buttons now, in GLFW's order; none without a pad.
    std::function<std::optional<std::array<bool, capturedPadButtons>>()> padButtons;
    audio::AudioMixer* mixer = nullptr;
};

class OptionsShell {
public:
    // `configDirectory` holds the player's files (empty: there is none, and
    // changes hold for this run only). Problems go to `messages`, one line each.
    OptionsShell(std::filesystem::path configDirectory, std::ostream& messages);

    void load(const OptionValues& current, ScreenSize screen);
    // The actions that can be bound: as shipped, as the player's file has
    // them, and where a rebinding goes to take effect.
    void setBindings(std::vector<Binding> defaults, std::vector<Binding> bindings,
                     std::function<void(const std::vector<Binding>&)> apply);
    const std::vector<Binding>& bindings() const { return bindings_; }
    // A key went down: true when it was taken as an action's new key.
    bool captureKey(int glfwKey);
    const OptionsView& view() const { return view_; }
    // The monitor's content scale, for an automatic interface scale.
    void setContentScale(float scale) { contentScale_ = scale; }
    // The interface scale the settings in force ask for.
    float interfaceScale() const;

    void handle(const OptionsRequest& request, double now, const OptionsTargets& targets);
    // Goes back to the previous display mode once the countdown has run out.
    void update(double now, const OptionsTargets& targets);

private:
    void save(const std::vector<SettingEdit>& edits);
    void applyDisplayMode(const DisplayOptions& mode, const OptionsTargets& targets);
    void applyLive(const OptionValues& values, const OptionsTargets& targets);
    void revertDisplay(const DisplayOptions& previous, const OptionsTargets& targets);
    void showBindings();
    void finishRebinding();

    std::filesystem::path configDirectory_;
    std::ostream& messages_;
    OptionsView view_;
    bool notSaved_ = false; // the notice says the settings were not saved
    ScreenSize screen_;
    DisplayConfirm confirm_;
    DisplayOptions pendingMode_; // applied, waiting for "Keep this?"
    float contentScale_ = 1.0f;
    int windowX_ = 0, windowY_ = 0; // where the window was before the mode changed
    std::vector<Binding> defaultBindings_;
    std::vector<Binding> bindings_;
    std::function<void(const std::vector<Binding>&)> applyBindings_;
    InputCapture capture_;
};

} // namespace vantreval
