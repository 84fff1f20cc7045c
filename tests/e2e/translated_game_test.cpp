// The real game in other languages: with the pseudo-language (every text
// accented and 40 % longer) it starts, draws and quits with 0; in German (the
// system's language, from a German locale that writes 0,5) the pause panel and
// the options are shown and the figure typed into them is saved with its '.'.
// The pictures go under build/look/ to be looked at.
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/pseudo_language.h"
#include "support/temp_tree.h"
#include "support/x11_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace vantreval::testing;

const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";

void waitForTheLevel(const std::string& window) {
    for (int tries = 0, drawn = 0; tries < 120 && drawn < 2; ++tries) {
        std::this_thread::sleep_for(500ms);
        drawn = colourCount(grabWindow(window)) > 100 ? drawn + 1 : 0;
    }
}

// A key, then time for a frame or two of a software rasteriser.
void press(const std::string& window, const std::string& key) {
    typeKeys(window, key);
    std::this_thread::sleep_for(1500ms);
}

const char* const smallSettings = "[window]\nwidth = 1280\nheight = 720\n";
const char* const lowQuality =
    "[quality]\nprofile = low\nshadow_map_width = 256\nshadow_map_height = 256\nbloom_passes = 1\n";

TEST(TranslatedGame, ThePseudoLanguageStartsDrawsAndQuits) {
    GameTree scratch;
    scratch.writeSettings(std::string(smallSettings) + "language = " + pseudoLanguage + "\n",
                          lowQuality);
    const ChildResult run = scratch.playAndEscape(
        {}, 0s, {"TEXTDOMAINDIR=" + pseudoLocaleDirectory().string()}, [](const std::string& id) {
            waitForTheLevel(id);
            press(id, "F3");
            std::filesystem::create_directories(look);
            writePng(look / "pseudo_game_pause.png", grabWindow(id));
            press(id, "F3");
        });
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("not a shipped language"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no glyph"), std::string::npos) << run.output;
}

TEST(TranslatedGame, GermanPanelsAndTheFiguresStayWithTheirPoint) {
    // A German locale, compiled into a scratch directory when it is not installed.
    TempTree locales(VANTREVAL_BINARY_DIR);
    const std::string made = shellOutput("localedef -i de_DE -f UTF-8 '" + locales.path().string() +
                                         "/de_DE.UTF-8' >/dev/null 2>&1; echo $?");
    if (made != "0\n" && std::system("locale -a | grep -qi '^de_DE.utf8$'") != 0)
        GTEST_SKIP() << "no German locale: localedef cannot build de_DE.UTF-8 (Debian package locales)";
    GameTree scratch;
    scratch.writeSettings(smallSettings, lowQuality);
    const std::filesystem::path config = scratch.tree.makeDirectory("config");
    const std::string file = scratch.tree.write("config/vantreval/window.ini",
                                                "[controls]\nmouse_sensitivity = 1.5\n");
    std::filesystem::create_directories(look);
    const ChildResult run = scratch.playAndEscape(
        {}, 0s,
        {"LOCPATH=" + locales.path().string(), "LC_ALL=de_DE.UTF-8", "LANGUAGE=",
         "XDG_CONFIG_HOME=" + config.string(),
         "TEXTDOMAINDIR=" + (std::filesystem::path(VANTREVAL_BINARY_DIR) / "locale").string()},
        [](const std::string& id) {
            waitForTheLevel(id);
            press(id, "F3"); // the pause panel, Resume focused
            writePng(look / "german_game_pause.png", grabWindow(id));
            press(id, "Down");
            press(id, "space"); // the options' Display page
            writePng(look / "german_game_options.png", grabWindow(id));
            press(id, "Right"); // the Controls tab
            press(id, "space");  // its page, the mouse sensitivity focused
            press(id, "Return"); // typed in
            shellOutput("xdotool type --window " + id + " --delay 200 2.5");
            press(id, "Return");
            writePng(look / "german_game_controls.png", grabWindow(id));
            press(id, "Escape"); // out of the panel, which saves
        },
        180s);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(readFile(file), "[controls]\nmouse_sensitivity = 2.5\n");
}

} // namespace
