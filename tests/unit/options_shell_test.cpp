// What the options panel's requests do to the player's files, without a
// window: Apply writes the changed keys, a page's reset removes them, a
// rebinding swaps and saves by name, and a config directory that cannot be
// written leaves the settings in force for the run.
#include "app/options_shell.h"
#include "framework/audio/audio_mixer.h"
#include "support/temp_tree.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vantreval {
namespace {

using testing::readFile;
using testing::TempTree;

// The order matters: the tests address bindings by index, with walking at 0, jumping at 1 and
// quitting at 2. Quit's true flag is what makes it show as not rebindable.
std::vector<Binding> shippedBindings() {
    return {{"walk_forward", "Walk forward", {keyInput(GLFW_KEY_W)}, false},
            {"jump", "Jump", {keyInput(GLFW_KEY_SPACE), padInput(GLFW_GAMEPAD_BUTTON_A)}, false},
            {"quit", "Quit", {keyInput(GLFW_KEY_ESCAPE)}, true}};
}

// The request carries a full set of values, not just the changed ones; the shell works out the
// difference itself.
OptionsRequest applying(OptionValues values) {
    OptionsRequest request;
    request.apply = values;
    return request;
}

TEST(OptionsShell, ApplyWritesTheChangedKeysAndResetRemovesThePagesOnly) {
    const TempTree config;
    const std::string window =
        config.write("window.ini", "; mine\n[controls]\ninvert_mouse_y = false\n");
    std::ostringstream messages;
    OptionsShell shell(config.path(), messages);
    // The loaded values are what Apply compares with. They are plain defaults here, so the file's
    // invert_mouse_y line plays no part in the difference and must survive Apply untouched.
    shell.load(OptionValues{}, {1920, 1080});

    OptionValues wanted;
    // One value falls in a section the file already has and the other in one it lacks, so both
    // appending a key and adding a section are covered.
    wanted.controls.mouseSensitivity = 0.5f;
    wanted.display.maxFps = 60;
    shell.handle(applying(wanted), 0.0f, {});
    EXPECT_EQ(readFile(window), "; mine\n[controls]\ninvert_mouse_y = false\n"
                                "mouse_sensitivity = 0.5\n\n[window]\nmax_fps = 60\n");
    EXPECT_EQ(shell.view().current, wanted);
    EXPECT_EQ(shell.view().notice, "Saved.");
    OptionsRequest away;
    away.pageLeft = true;
    shell.handle(away, 0.0f, {});
    EXPECT_EQ(shell.view().notice, "") << "the line was about the page left";

    OptionsRequest reset;
    reset.reset = OptionsPage::controls;
    // Taken before the reset, because only an increase tells the panel to drop its draft.
    const int revision = shell.view().revision;
    shell.handle(reset, 0.0f, {});
    // The reset goes by the page's keys, not by what Apply wrote: invert_mouse_y was in the file
    // from the start and is removed too.
    EXPECT_EQ(readFile(window), "; mine\n[window]\nmax_fps = 60\n") << "no empty [controls]";
    EXPECT_EQ(shell.view().current.controls, ControlOptions{}) << "the shipped values again";
    EXPECT_EQ(shell.view().current.display.maxFps, 60) << "the other page keeps its own";
    EXPECT_GT(shell.view().revision, revision) << "the panel's edits start again";
    EXPECT_EQ(messages.str(), "");
}

TEST(OptionsShell, ARebindingSwapsIsSavedByNameAndTakesEffect) {
    const TempTree config;
    std::ostringstream messages;
    OptionsShell shell(config.path(), messages);
    shell.load(OptionValues{}, {});
    std::vector<Binding> inForce;
    // The callback stands in for the game's input and records the bindings that take effect. It
    // holds a reference, so inForce must live as long as the shell may call it.
    shell.setBindings(shippedBindings(), shippedBindings(),
                      [&inForce](const std::vector<Binding>& b) { inForce = b; });
    // The size is required before the checks that index the list.
    ASSERT_EQ(shell.view().bindings.size(), 3u);
    EXPECT_EQ(shell.view().bindings[1].keys, "Space, Pad A");
    EXPECT_FALSE(shell.view().bindings[2].rebindable);

    // False means the key was not taken, so the caller can still treat it as ordinary input.
    EXPECT_FALSE(shell.captureKey(GLFW_KEY_SPACE)) << "no rebinding asked: Space jumps";
    OptionsRequest request;
    request.rebind = 0; // walk forward
    shell.handle(request, 0.0f, {});
    EXPECT_EQ(shell.view().capturing, 0);
    // The key is taken now, but the result is looked at after the next update, once the capture
    // has ended.
    EXPECT_TRUE(shell.captureKey(GLFW_KEY_SPACE));
    shell.update(0.1f, {});
    EXPECT_EQ(shell.view().capturing, std::nullopt);
    EXPECT_EQ(shell.view().notice,
              "Space moved from Jump to Walk forward; Jump is now on W, Pad A.");
    // Space belonged to Jump, so the two actions trade keys: Jump gets W in its place and keeps
    // its pad button, and no action is left without a key.
    EXPECT_EQ(shell.view().bindings[0].keys, "Space");
    EXPECT_EQ(inForce, shell.bindings());
    // Only the two bindings that differ from the shipped ones are written; Quit has no line. The
    // file did not exist before this save.
    EXPECT_EQ(readFile(config.path() / "window.ini"),
              "[keys]\nwalk_forward = Space\njump = W, Pad A\n");

    // A pad button pressed while waiting.
    request.rebind = 1;
    shell.handle(request, 1.0f, {});
    OptionsTargets targets;
    std::array<bool, capturedPadButtons> buttons{};
    // The lambda reads the array by reference, so later changes to it are seen by the next update.
    targets.padButtons = [&buttons] { return std::optional(buttons); };
    // This update reads all the buttons as up, and X is down only for the following one, which
    // gives the capture a change to see.
    shell.update(1.1f, targets);
    buttons[GLFW_GAMEPAD_BUTTON_X] = true;
    shell.update(1.2f, targets);
    // A pad button replaces only the pad part of the binding: A gives way to X, and W stays.
    EXPECT_EQ(shell.view().bindings[1].keys, "W, Pad X");

    // Reset to defaults on the controls page takes the [keys] lines out.
    OptionsRequest reset;
    reset.reset = OptionsPage::controls;
    shell.handle(reset, 2.0f, {});
    EXPECT_EQ(readFile(config.path() / "window.ini"), "") << "no empty [keys]";
    // The callback runs on a reset as well, so the shipped keys work at once and not just after a
    // restart.
    EXPECT_EQ(inForce, shippedBindings());
    EXPECT_EQ(messages.str(), "");
}

// The sound page acts on the running mixer at once, saves its [audio] keys,
// follows the mute key pressed outside the panel, and its reset takes out
// its own keys only (the device is not the page's and stays).
TEST(OptionsShell, TheSoundPageDrivesTheMixerAndResetsOnlyItsKeys) {
    const TempTree config;
    const std::string window = config.write(
        "window.ini",
        "[audio]\ndevice = Loud card\nmusic = 0.2\n[controls]\ninvert_mouse_y = true\n");
    std::ostringstream messages;
    OptionsShell shell(config.path(), messages);
    const SettingsFile file(windowSettingsPath, config.path(), messages);
    const SettingsFile renderer(rendererSettingsPath, config.path(), messages);
    // Here the values come from the files, so the shell begins with the player's music = 0.2 and
    // its inverted mouse.
    shell.load(readOptionValues(file, renderer, messages), {1920, 1080});
    EXPECT_EQ(shell.view().current.sound.music, 0.2f);

    // The mixer is given the device but not the file's music figure, so finding 0.2 in it after
    // Apply shows that the page's unchanged values are passed on too.
    audio::AudioSettings started;
    started.device = "Loud card";
    audio::AudioMixer mixer({}, started);
    OptionsTargets targets;
    targets.mixer = &mixer;

    // Starting from the current values keeps the difference down to the two fields set below.
    OptionValues wanted = shell.view().current;
    wanted.sound.master = 0.5f;
    wanted.sound.volumeUnfocused = 0.0f;
    shell.handle(applying(wanted), 0.0f, targets);
    EXPECT_EQ(mixer.settings().master, 0.5f);
    EXPECT_EQ(mixer.settings().volumeUnfocused, 0.0f);
    EXPECT_EQ(mixer.settings().music, 0.2f);
    // The page has no device of its own, so the mixer must keep the one it was started with.
    EXPECT_EQ(mixer.settings().device, "Loud card");
    // New keys go at the end of [audio], ahead of the next heading, and the existing lines keep
    // their place. A volume of zero is a value like the others and is written as 0.
    EXPECT_EQ(readFile(window), "[audio]\ndevice = Loud card\nmusic = 0.2\nmaster = 0.5\n"
                                "volume_unfocused = 0\n[controls]\ninvert_mouse_y = true\n");

    audio::AudioSettings muted = mixer.settings();
    muted.mute = true; // the mute key
    // The change goes straight to the mixer, past the shell, which has to notice it in update
    // without any request.
    mixer.setSettings(muted);
    const int revision = shell.view().revision;
    shell.update(1.0f, targets);
    EXPECT_TRUE(shell.view().current.sound.mute);
    EXPECT_GT(shell.view().revision, revision) << "the page's draft shows it";

    OptionsRequest reset;
    reset.reset = OptionsPage::sound;
    shell.handle(reset, 2.0f, targets);
    EXPECT_EQ(readFile(window), "[audio]\ndevice = Loud card\n[controls]\ninvert_mouse_y = true\n");
    // A default-constructed set gives the expected figures, so the test holds if the shipped
    // volumes change.
    const audio::AudioSettings shipped;
    EXPECT_EQ(mixer.settings().master, shipped.master);
    EXPECT_EQ(mixer.settings().music, shipped.music);
    EXPECT_FALSE(mixer.settings().mute);
    EXPECT_TRUE(shell.view().current.controls.invertMouseY) << "the other pages keep theirs";
    EXPECT_EQ(messages.str(), "");
}

TEST(OptionsShell, AConfigDirectoryThatCannotBeWrittenKeepsTheSettingsForTheRun) {
    const TempTree tree;
    // A plain file stands where a directory is needed, so creating the path fails for every user,
    // including root, whom removed write permission would not stop.
    const std::string blocker = tree.write("blocker", "not a directory");
    std::ostringstream messages;
    OptionsShell shell(std::filesystem::path(blocker) / "vantreval", messages);
    shell.load(OptionValues{}, {});
    OptionValues wanted;
    wanted.controls.invertMouseY = true;
    shell.handle(applying(wanted), 0.0f, {});
    EXPECT_EQ(shell.view().current, wanted) << "in force for this run";
    const std::string printed = messages.str();
    // A single failed save must print one line, not one for each step that could not be done.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    // rfind with position 0 is a test for the beginning of the text; the rest of the notice is
    // left open.
    EXPECT_EQ(shell.view().notice.rfind("Not saved", 0), 0u) << shell.view().notice;
    EXPECT_EQ(readFile(blocker), "not a directory");

    // That line stays on the next page; it goes with the panel.
    OptionsRequest away;
    // Unlike Saved., which goes when the page is left, a failed save concerns the whole run and
    // its notice has to outlast the page.
    away.pageLeft = true;
    shell.handle(away, 0.0f, {});
    EXPECT_EQ(shell.view().notice.rfind("Not saved", 0), 0u);
    OptionsRequest close;
    close.close = true;
    shell.handle(close, 0.0f, {});
    EXPECT_EQ(shell.view().notice, "");
}

} // namespace
} // namespace vantreval
