// The options panel through the real window and keyboard: a player pauses,
// goes to the options, changes the mouse sensitivity and leaves; the player's
// window.ini then has that one key added and everything else as it was, and
// the next start reads it back without a word.
#include "support/child_process.h"
#include "support/game_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace vantreval::testing;

// The game (a few frames a second on a software rasteriser, fewer while the
// other suites load the machine) gets time to draw the result of each key.
void press(const std::string& window, const std::string& key) {
    shellOutput("xdotool key --window " + window + " " + key);
    std::this_thread::sleep_for(1000ms);
}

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
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    const ChildResult first = runChild(scratch.game, {}, scratch.tree.path(), 120s, [](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        std::this_thread::sleep_for(5s); // past the start-up's first frames
        press(id, "F3");     // the pause panel, Resume focused
        press(id, "Down");   // Options
        press(id, "space");  // the options, on the Display page's tab
        press(id, "Right");  // the Controls tab
        press(id, "space");  // its page
        press(id, "Down");   // mouse sensitivity
        press(id, "Return"); // typed in
        shellOutput("xdotool type --window " + id + " --delay 200 2.5");
        std::this_thread::sleep_for(500ms);
        press(id, "Return");
        press(id, "Escape"); // out of the panel, which saves
        press(id, "Escape"); // out of the game
    });
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_EQ(readFile(file), "; the player's own\n[controls]\ninvert_mouse_y = false\n"
                              "mouse_sensitivity = 2.5\n\n[window]\nmax_fps = 30\n");

    const ChildResult second = runChild(scratch.game, {}, scratch.tree.path(), 60s, [](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (!id.empty()) shellOutput("xdotool key --window " + id + " Escape");
    });
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_THAT(second.output, Not(HasSubstr("mouse_sensitivity"))) << "2.5 is read back";
    EXPECT_THAT(second.output, Not(HasSubstr("Settings:"))) << "nothing is written at exit";
    EXPECT_EQ(readFile(file), "; the player's own\n[controls]\ninvert_mouse_y = false\n"
                              "mouse_sensitivity = 2.5\n\n[window]\nmax_fps = 30\n");
}

} // namespace

namespace {

TEST(OptionsPanel, KeyboardRebindsWalkingForwardAndTheKeyIsSavedByName) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 640\nheight = 360\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 120s, [](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        std::this_thread::sleep_for(5s); // past the start-up's first frames
        for (const char* key : {"F3", "Down", "space", "Right", "space"})
            press(id, key);
        // Past the six settings to the first binding, walking forward.
        for (int i = 0; i < 7; ++i)
            press(id, "Down");
        press(id, "space"); // waits for the new key
        press(id, "i");
        press(id, "Escape"); // out of the panel
        press(id, "Escape"); // out of the game
    });
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(readFile(config / "vantreval" / "window.ini"), "[keys]\nwalk_forward = I\n");
}

} // namespace
