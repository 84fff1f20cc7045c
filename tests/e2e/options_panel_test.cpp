// The options panel through the real window and keyboard: a player pauses,
// goes to the options, changes the mouse sensitivity and leaves; the player's
// window.ini then has that one key added and everything else as it was, and
// the next start reads it back without a word.
#include "support/child_process.h"
#include "support/game_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/window_keys.h"
#include "support/x11_window.h"
#include "support/frame_capture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace vantreval::testing;

// The games of one test read and write the player's files here; the suite's
// own scratch directory is back after it (unset, it would fall back to HOME).
class ConfigHomeFor {
public:
    explicit ConfigHomeFor(const std::filesystem::path& config) {
        if (const char* before = std::getenv("XDG_CONFIG_HOME")) before_ = before;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    ~ConfigHomeFor() {
        if (before_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", before_.c_str(), 1);
    }
    ConfigHomeFor(const ConfigHomeFor&) = delete;
    ConfigHomeFor& operator=(const ConfigHomeFor&) = delete;

private:
    std::string before_;
};

TEST(OptionsPanel, KeyboardChangesTheMouseSensitivityAndOnlyThatKeyIsWritten) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 640\nheight = 360\n[controls]\n"
                          "mouse_sensitivity = 1\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    const std::string before = "; the player's own\n[controls]\ninvert_mouse_y = false\n\n"
                               "[window]\nmax_fps = 30\n";
    const std::string file = scratch.tree.write("config/vantreval/window.ini", before);
    const ConfigHomeFor playerFiles(config);

    const ChildResult first = runChild(scratch.game, {}, scratch.tree.path(), 120s, [](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        waitForTheLevel(id);
        press(id, "F3");     // the pause panel, Resume focused
        press(id, "Down");   // Options
        press(id, "space");  // the options, on the Display page's tab
        press(id, "Right");  // the Controls tab
        press(id, "space");  // its page, on mouse sensitivity
        press(id, "Return"); // typed in
        const Frame typing = grabWindow(id);
        shellOutput("xdotool type --window " + id + " --delay 200 2.5");
        waitUntilDrawn(id, typing);
        press(id, "Return");
        press(id, "Escape"); // out of the panel, which saves
        press(id, "Escape"); // out of the game
    });
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_EQ(readFile(file), "; the player's own\n[controls]\ninvert_mouse_y = false\n"
                              "mouse_sensitivity = 2.5\n\n[window]\nmax_fps = 30\n");

    const ChildResult second = runChild(scratch.game, {}, scratch.tree.path(), 60s, [](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (!id.empty()) typeKeys(id, "Escape");
    });
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_THAT(second.output, Not(HasSubstr("mouse_sensitivity"))) << "2.5 is read back";
    EXPECT_THAT(second.output, Not(HasSubstr("Settings:"))) << "nothing is written at exit";
    EXPECT_EQ(readFile(file), "; the player's own\n[controls]\ninvert_mouse_y = false\n"
                              "mouse_sensitivity = 2.5\n\n[window]\nmax_fps = 30\n");
}

} // namespace

namespace {

// How much of the picture changes while `key` is held for a second and a half.
double changeWhileHeld(const std::string& window, const std::string& key) {
    const Frame before = grabWindow(window);
    shellOutput("xdotool keydown --window " + window + " " + key);
    std::this_thread::sleep_for(1500ms);
    shellOutput("xdotool keyup --window " + window + " " + key);
    std::this_thread::sleep_for(500ms);
    const Frame after = grabWindow(window);
    return after.rgb.empty() ? 0.0
                             : double(changedPixels(before, after)) / double(after.rgb.size() / 3);
}

TEST(OptionsPanel, KeyboardRebindsWalkingForwardTheNewKeyWalksAndWDoesNot) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 640\nheight = 360\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    const ConfigHomeFor playerFiles(config);
    double withW = -1.0, withI = -1.0;
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 180s, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        waitForTheLevel(id);
        for (const char* key : {"F3", "Down", "space", "Right", "space"})
            press(id, key);
        // From the first setting past the six to the first binding, walking forward.
        for (int i = 0; i < 6; ++i)
            press(id, "Down");
        press(id, "space"); // waits for the new key
        press(id, "i");
        press(id, "Escape"); // out of the panel, to the pause panel
        press(id, "F3");     // play on
        withW = changeWhileHeld(id, "w");
        withI = changeWhileHeld(id, "i");
        typeKeys(id, "Escape"); // out of the game
    });
    std::cout << "Picture changed while W was held: " << withW << ", while I was: " << withI
              << std::endl;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(readFile(config / "vantreval" / "window.ini"), "[keys]\nwalk_forward = I\n");
    // Walking moves the camera and the whole view with it; standing, only the
    // adventurer's idle, the flames and the figures move.
    EXPECT_LT(withW, 0.15) << "W walks no more";
    EXPECT_GT(withI, 0.3) << "I walks forward";
    EXPECT_GT(withI, 3.0 * withW);
}

} // namespace

namespace {

// The driver's frame counter, one figure a second: the mean of those written
// after `skip` figures.
double meanFps(const std::filesystem::path& file, std::size_t skip) {
    std::ifstream in(file);
    std::vector<double> figures;
    for (double f; in >> f;)
        figures.push_back(f);
    if (figures.size() <= skip) return -1.0;
    double sum = 0.0;
    for (std::size_t i = skip; i < figures.size(); ++i)
        sum += figures[i];
    return sum / static_cast<double>(figures.size() - skip);
}

// Two of the Display page's lists through the real window: each opens by
// Space, takes the next entry and applies as the panel is left. The frame
// cap then holds the frame rate under it, and the window takes the size.
TEST(OptionsPanel, TheDisplayListsOpenByKeysAndTheirChoiceTakesEffect) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 320\nheight = 180\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    const std::filesystem::path hud = scratch.tree.makeDirectory("hud");
    const ConfigHomeFor playerFiles(config);
    const std::vector<std::string> environment = {
        "GALLIUM_HUD=fps", "GALLIUM_HUD_PERIOD=1", "GALLIUM_HUD_DUMP_DIR=" + hud.string()};
    double uncapped = -1.0, capped = -1.0;
    int widthBefore = 0, widthAfter = 0;
    const ChildResult run = runChild(
        scratch.game, {}, scratch.tree.path(), 240s,
        [&](int pid) {
            const std::string id = windowIdOfGame(pid);
            if (id.empty()) return;
            waitForTheLevel(id);
            std::this_thread::sleep_for(4s);
            uncapped = meanFps(hud / "fps", 2);
            // The frame cap: from "No cap" to 30 fps.
            for (const char* key : {"F3", "Down", "space", "Down", "Down", "Down", "Down", "space",
                                    "Down", "space", "Escape", "F3"})
                press(id, key);
            const std::size_t before = [&] {
                std::ifstream in(hud / "fps");
                std::size_t n = 0;
                for (double f; in >> f;)
                    ++n;
                return n;
            }();
            std::this_thread::sleep_for(6s);
            capped = meanFps(hud / "fps", before + 1);
            // The window size: the list's next entry after 320 x 180.
            widthBefore = grabWindow(id).width;
            for (const char* key : {"F3", "Down", "space", "Down", "Down", "space", "Down", "space",
                                    "Escape"})
                press(id, key);
            widthAfter = grabWindow(id).width;
            typeKeys(id, "Escape");
            typeKeys(id, "Escape");
        },
        environment);
    std::cout << "frame rate: " << uncapped << " fps without a cap, " << capped
              << " fps at a cap of 30; window width " << widthBefore << " then " << widthAfter
              << std::endl;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_GT(capped, 0.0) << "no figures from the driver's counter";
    EXPECT_LE(capped, 31.5) << "the cap holds";
    if (uncapped > 40.0) {
        EXPECT_LT(capped, uncapped - 5.0);
    }
    EXPECT_NE(widthAfter, widthBefore) << "the window took another size";
    EXPECT_NE(readFile(config / "vantreval" / "window.ini").find("max_fps = 30"),
              std::string::npos);
}

// Pixels of the HUD's and the panels' near-black window backgrounds, which
// the scene behind them hardly has.
std::size_t nearBlackPixels(const Frame& frame) {
    std::size_t dark = 0;
    for (std::size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
        dark += int(frame.rgb[i]) + int(frame.rgb[i + 1]) + int(frame.rgb[i + 2]) < 40;
    return dark;
}

// The interface scale takes effect at once: chosen from its list on the
// Display page, the HUD's windows around the pause panel the player comes
// back to are drawn larger. Both pictures go under build/look/.
TEST(OptionsPanel, TheInterfaceScaleListEnlargesTheHudAtOnce) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 640\nheight = 360\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    const ConfigHomeFor playerFiles(config);
    std::size_t darkBefore = 0, darkAfter = 0;
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 180s, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        waitForTheLevel(id);
        press(id, "F3");
        const Frame paused = grabWindow(id);
        // Options, then the seventh row (Interface scale): its list from
        // Automatic down to 2.0; Escape saves and goes back to the pause panel.
        for (const char* key : {"Down", "space", "Down", "Down", "Down", "Down", "Down", "Down",
                                "Down", "space", "Down", "Down", "Down", "Down", "space", "Escape"})
            press(id, key);
        std::this_thread::sleep_for(500ms);
        const Frame larger = grabWindow(id);
        darkBefore = nearBlackPixels(paused);
        darkAfter = nearBlackPixels(larger);
        const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
        std::filesystem::create_directories(look);
        writePng(look / "pause_640x360_scale_auto.png", paused);
        writePng(look / "pause_640x360_scale_2.png", larger);
        typeKeys(id, "Escape");
        typeKeys(id, "Escape");
    });
    std::cout << "near-black pixels: " << darkBefore << " at the automatic scale, " << darkAfter
              << " at 2" << std::endl;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(readFile(config / "vantreval" / "window.ini"), HasSubstr("ui_scale = 2\n"));
    EXPECT_GT(darkBefore, 640u * 360u / 50) << "the HUD is there before";
    EXPECT_GT(darkAfter, darkBefore * 3 / 2) << "the HUD looks as large as it did";
}

// Enter presses the focused button of the pause panel from its first frame,
// and again once it opens after a resume by Enter: in one game, F3 and
// Enter play on; F3, Down three times and Enter end the game with status 0.
TEST(PausePanel, EnterOnResumeResumesAndThenOnQuitQuits) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 640\nheight = 360\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    const ConfigHomeFor playerFiles(config);
    std::size_t resumedChange = 0;
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 120s, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        waitForTheLevel(id);
        press(id, "F3");
        const Frame paused = grabWindow(id);
        press(id, "Return"); // Resume
        resumedChange = changedPixels(paused, grabWindow(id));
        press(id, "F3");
        for (int i = 0; i < 4; ++i)
            press(id, "Down"); // Quit, under Mazes
        typeKeys(id, "Return");
    });
    std::cout << "pixels changed by Enter on Resume: " << resumedChange << std::endl;
    // Playing, the panel goes and the view moves with the adventurer's idle
    // and the flames: far more than a button's hover (some 12 000 pixels).
    EXPECT_GT(resumedChange, 640u * 360u / 5u) << "the pause panel stayed";
    EXPECT_FALSE(run.timedOut) << "Enter on Quit did not quit";
    EXPECT_EQ(run.exitStatus, 0) << run.output;
}

} // namespace
