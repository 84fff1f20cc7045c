/*
 * Checks how changed option values become edits of the player's settings files, and the rules for
 * trying a display mode and scaling the interface. changedSettings compares two sets of values and
 * pageReset lists one page's keys; both give a list of edits, which editsFor narrows to one file
 * before saveSettingChanges rewrites it. The file tests compare whole texts, so comments, order
 * and unrelated keys count too. DisplayConfirm is handed the time with each call, so its countdown
 * runs here without waiting.
 */
#include "app/options/display_confirm.h"
#include "app/options/interface_scale.h"
#include "app/options/option_values.h"
#include "framework/settings_save.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <sstream>
#include <string>

namespace vantreval {
namespace {

using testing::readFile;
using testing::TempTree;

// Gives one line per edit in list order, so a single string comparison covers file, section, key,
// value and order together. An edit without a value is a removal and reads as (removed).
std::string describe(const std::vector<SettingEdit>& edits) {
    std::string text;
    for (const SettingEdit& edit : edits)
        text += std::string(edit.file == OptionsFile::window ? "window" : "renderer") + " [" +
                edit.change.section + "] " + edit.change.key + " = " +
                edit.change.value.value_or("(removed)") + "\n";
    return text;
}

TEST(OptionValues, OnlyTheChangedKeysAreWrittenAndAutomaticRemovesItsKey) {
    // Serves as the before side of each comparison and, further down, as the after side that
    // brings back automatic values.
    const OptionValues defaults;
    const struct {
        const char* name;
        std::function<void(OptionValues&)> change;
        std::string edits;
    } cases[] = {
        {"nothing", [](OptionValues&) {}, ""},
        {"mouse", [](OptionValues& v) { v.controls.mouseSensitivity = 1.5f; },
         "window [controls] mouse_sensitivity = 1.5\n"},
        {"dead zone", [](OptionValues& v) { v.controls.stickDeadZone = 0.25f; },
         "window [controls] stick_dead_zone = 0.25\n"},
        {"mode",
         [](OptionValues& v) {
             // Height is left alone, so only two edits are expected: a mode is saved field by
             // field, not as a whole.
             v.display.fullscreen = true;
             v.display.width = 1920;
         },
         "window [window] fullscreen = true\nwindow [window] width = 1920\n"},
        {"vsync chosen", [](OptionValues& v) { v.display.vsync = false; },
         "window [window] vsync = false\n"},
        {"profile and scale",
         [](OptionValues& v) {
             // These two belong to the renderer's file, while the other display values in this
             // table go to the window's.
             v.display.profile = ProfileOption::full;
             v.display.renderScale = 0.75f;
         },
         "renderer [quality] profile = full\nrenderer [quality] render_scale = 0.75\n"},
        {"interface scale", [](OptionValues& v) { v.display.uiScale = 2.0f; },
         "window [window] ui_scale = 2\n"},
        {"sound",
         [](OptionValues& v) {
             v.sound.master = 0.5f;
             v.sound.mute = true;
             // The device differs from the default yet yields no edit, because the sound page does
             // not own that key.
             v.sound.device = "not the panel's";
         },
         "window [audio] master = 0.5\nwindow [audio] mute = true\n"},
        {"medium profile", [](OptionValues& v) { v.display.profile = ProfileOption::medium; },
         "renderer [quality] profile = medium\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh copy; otherwise the edits of earlier cases would pile up in
        // later ones.
        OptionValues after = defaults;
        c.change(after);
        EXPECT_EQ(describe(changedSettings(defaults, after)), c.edits);
    }
    // Back to automatic: the key goes, so the shipped value applies again.
    OptionValues fixed;
    // Both fields hold a value here and none in the defaults, so the comparison gives removals
    // instead of writing some default figure.
    fixed.display.vsync = true;
    fixed.display.renderScale = 0.5f;
    EXPECT_EQ(describe(changedSettings(fixed, defaults)),
              "window [window] vsync = (removed)\nrenderer [quality] render_scale = (removed)\n");
}

// What a page's reset does to player files holding keys of every page and
// some the game does not know.
TEST(OptionValues, ResetTakesOutExactlyThatPagesKeys) {
    // The text mixes keys a page owns with neighbours it must leave: refresh_rate outlives the
    // display reset and device the sound reset. The controls reset takes all three of its keys, so
    // the [controls] heading goes as well.
    const std::string window = "; mine\n[window]\nwidth = 800\nheight = 600\nmax_fps = 30\n"
                               "refresh_rate = 75\n\n[controls]\nmouse_sensitivity = 2\n"
                               "camera_collision = true\nstick_dead_zone = 0.3\n\n[audio]\n"
                               "master = 0.5\ndevice = Loud card\nmute = true\n";
    // The display reset removes profile and render_scale but leaves samples, so the [quality]
    // heading stays. The other two pages must leave this text unchanged.
    const std::string renderer = "[quality]\nprofile = full\nrender_scale = 0.5\nsamples = 2\n";
    const struct {
        OptionsPage page;
        std::string window;
        std::string renderer;
    } cases[] = {
        {OptionsPage::display,
         "; mine\n[window]\nrefresh_rate = 75\n\n[controls]\nmouse_sensitivity = 2\n"
         "camera_collision = true\nstick_dead_zone = 0.3\n\n[audio]\nmaster = 0.5\n"
         "device = Loud card\nmute = true\n",
         "[quality]\nsamples = 2\n"},
        {OptionsPage::controls,
         "; mine\n[window]\nwidth = 800\nheight = 600\nmax_fps = 30\nrefresh_rate = 75\n\n"
         "[audio]\nmaster = 0.5\ndevice = Loud card\nmute = true\n",
         renderer},
        {OptionsPage::sound,
         "; mine\n[window]\nwidth = 800\nheight = 600\nmax_fps = 30\nrefresh_rate = 75\n\n"
         "[controls]\nmouse_sensitivity = 2\ncamera_collision = true\nstick_dead_zone = 0.3\n\n"
         "[audio]\ndevice = Loud card\n",
         renderer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        // Each page starts from its own copy of both files, so one reset cannot hide what another
        // left behind.
        const TempTree tree;
        const std::string windowPath = tree.write("window.ini", window);
        const std::string rendererPath = tree.write("renderer_standard.ini", renderer);
        // One list carries the edits for both files, so it has to be split by file before each
        // save.
        const std::vector<SettingEdit> edits = pageReset(c.page);
        std::ostringstream messages;
        ASSERT_TRUE(saveSettingChanges(windowPath, editsFor(edits, OptionsFile::window), messages));
        ASSERT_TRUE(
            saveSettingChanges(rendererPath, editsFor(edits, OptionsFile::renderer), messages));
        EXPECT_EQ(readFile(windowPath), c.window);
        EXPECT_EQ(readFile(rendererPath), c.renderer);
        EXPECT_EQ(messages.str(), "");
    }
}

TEST(DisplayConfirm, AModeNotKeptGoesBackByItselfWhenTheCountdownEnds) {
    DisplayOptions previous;
    previous.width = 1280;
    previous.height = 720;
    // The two modes differ in width alone, which is enough to tell below which of them the
    // countdown gives back.
    DisplayOptions other = previous;
    other.width = 800;

    DisplayConfirm confirm;
    EXPECT_FALSE(confirm.asking());
    // Before a start there is no mode to return to, so even a late time gives nothing.
    EXPECT_EQ(confirm.expired(100.0f), std::nullopt);
    confirm.start(previous, 10.0f);
    EXPECT_TRUE(confirm.asking());
    // The count is 15 seconds, so a start at 10 ends at 25. What remains is rounded up: at 24.2
    // there is 0.8 left, shown as 1, and at 24.9 the mode still stands.
    EXPECT_EQ(confirm.secondsLeft(10.0f), 15);
    EXPECT_EQ(confirm.secondsLeft(24.2f), 1);
    EXPECT_EQ(confirm.expired(24.9f), std::nullopt);
    // A second change while asking restarts the count but still goes back to the first mode.
    confirm.start(other, 20.0f);
    // The restart at 20 moves the end to 35. The end itself counts as expired, so 34.9 gives
    // nothing and 35.0 gives the first mode.
    EXPECT_EQ(confirm.expired(34.9f), std::nullopt);
    EXPECT_EQ(confirm.expired(35.0f), previous);
    EXPECT_FALSE(confirm.asking());
    // The mode is handed out once; asking again after the expiry gives nothing, so a caller that
    // polls does not switch back repeatedly.
    EXPECT_EQ(confirm.expired(50.0f), std::nullopt);

    confirm.start(previous, 0.0f);
    // Keeping the mode ends the question for good: no later time brings the previous one back.
    confirm.keep();
    EXPECT_FALSE(confirm.asking());
    EXPECT_EQ(confirm.expired(99.0f), std::nullopt);

    confirm.start(previous, 0.0f);
    // Reverting by hand gives the previous mode at once, without waiting for the 15 seconds, and
    // leaves no time on the count.
    EXPECT_EQ(confirm.revert(), previous);
    EXPECT_EQ(confirm.secondsLeft(1.0f), 0);
}

TEST(DisplayConfirm, WindowSizesFitTheScreenAndKeepTheCurrentOne) {
    const auto text = [](const std::vector<WindowSize>& sizes) {
        std::string all;
        for (const WindowSize& s : sizes)
            all += std::to_string(s.width) + "x" + std::to_string(s.height) + " ";
        return all;
    };
    // A size equal to the screen still fits, and the current size is already among the offered
    // ones, so it appears once.
    EXPECT_EQ(text(windowSizesFitting(1366, 768, {1280, 720})),
              "800x600 1024x768 1280x720 1366x768 ");
    // A current size outside the usual ones is put in its place by width. 1366x768 drops out
    // because it is wider than the screen, although its height would fit.
    EXPECT_EQ(text(windowSizesFitting(1280, 1024, {1000, 700})),
              "800x600 1000x700 1024x768 1280x720 ");
    // A screen size of 0 by 0 does not empty the list: eight sizes are still offered.
    EXPECT_EQ(windowSizesFitting(0, 0, {1280, 720}).size(), 8u);
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// The player's figure wins; the automatic one comes from the monitor, on
// quarter steps; both stay in the range.
TEST(InterfaceScale, SettingOrMonitorWithinTheRange) {
    // Without a setting the monitor's scale is rounded to quarters and then limited: 1.4 is 5.6
    // quarters, so 6 quarters or 1.5, and 8 becomes 3. A setting is limited but not rounded, so
    // 1.1 stays 1.1. NaN from the monitor falls back to 1.
    const struct {
        std::optional<float> setting;
        float contentScale;
        float scale;
    } cases[] = {
        {std::nullopt, 1.0f, 1.0f}, {std::nullopt, 1.04f, 1.0f}, {std::nullopt, 2.0f, 2.0f},
        {std::nullopt, 1.4f, 1.5f}, {std::nullopt, 8.0f, 3.0f},  {std::nullopt, 0.25f, 0.75f},
        {std::nullopt, NAN, 1.0f},  {1.25f, 2.0f, 1.25f},        {1.1f, 1.0f, 1.1f},
        {9.0f, 1.0f, 3.0f},
    };
    // A failure prints -1 for the setting when the case is an automatic one.
    for (const auto& c : cases)
        EXPECT_EQ(interfaceScale(c.setting, c.contentScale), c.scale)
            << (c.setting ? *c.setting : -1.0f) << " " << c.contentScale;
    // The high-contrast HUD's text a quarter larger, still within the range.
    EXPECT_EQ(interfaceScale(std::nullopt, 1.0f, true), 1.25f);
    // The enlargement applies to a chosen figure too, and the limit comes after it: 2 gives 2.5,
    // while 2.75 would give 3.4375 and is held at 3.
    EXPECT_EQ(interfaceScale(2.0f, 1.0f, true), 2.5f);
    EXPECT_EQ(interfaceScale(2.75f, 1.0f, true), 3.0f);

    std::ostringstream messages;
    // An empty text and auto both mean automatic and are accepted without a message.
    EXPECT_EQ(readInterfaceScaleSetting("", messages), std::nullopt);
    EXPECT_EQ(readInterfaceScaleSetting("auto", messages), std::nullopt);
    EXPECT_EQ(readInterfaceScaleSetting("1.5", messages), 1.5f);
    EXPECT_EQ(messages.str(), "");
    // A figure out of range in the file is refused, not pulled to the nearest limit as
    // interfaceScale does with 9. Each refusal adds one line that quotes the text as written.
    EXPECT_EQ(readInterfaceScaleSetting("7", messages), std::nullopt);
    EXPECT_EQ(readInterfaceScaleSetting("big", messages), std::nullopt);
    EXPECT_EQ(
        messages.str(),
        "Window settings: ui_scale = 7 is not auto or a figure from 0.75 to 3; using auto\n"
        "Window settings: ui_scale = big is not auto or a figure from 0.75 to 3; using auto\n");
}

} // namespace
} // namespace vantreval
