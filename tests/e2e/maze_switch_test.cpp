// Another maze in the running game, through the real window and keyboard:
// the pause panel's Mazes page plays a named maze, which shows (paused on
// each, the walls beside the pause panel differ), and twenty switches back and forth
// between the original and a large maze leave the resident memory where the
// second one left it.
#include "level/maze_catalogue.h"
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/window_keys.h"
#include "support/x11_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace vantreval;
using namespace vantreval::testing;
using ::testing::HasSubstr;

const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";

// The process's resident set now, from /proc; 0 when it cannot be read.
long residentKilobytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    return 0;
}

// The walls on either side of the pause panel, below the HUD's top windows
// and above the lava (whose pattern runs with the game's time).
Frame besideThePanel(const Frame& frame) {
    Frame sides;
    const int top = frame.height * 23 / 100, bottom = frame.height * 60 / 100;
    const int parts[2][2] = {{frame.width * 12 / 100, frame.width * 38 / 100},
                             {frame.width * 62 / 100, frame.width * 88 / 100}};
    sides.width = parts[0][1] - parts[0][0] + parts[1][1] - parts[1][0];
    sides.height = bottom - top;
    for (int y = top; y < bottom; ++y)
        for (const auto& part : parts)
            for (int x = part[0]; x < part[1]; ++x)
                for (int c = 0; c < 3; ++c)
                    sides.rgb.push_back(static_cast<std::uint8_t>(frame.at(x, y, c)));
    return sides;
}

// The paused picture once it holds still beside the panel (a slow frame may
// still be on its way when the key's wait ends).
Frame stillPicture(const std::string& id) {
    Frame last = grabWindow(id);
    for (int tries = 0; tries < 20; ++tries) {
        std::this_thread::sleep_for(500ms);
        Frame now = grabWindow(id);
        const bool still = changedPixels(besideThePanel(last), besideThePanel(now)) <= smallChange;
        last = std::move(now);
        if (still) break;
    }
    return last;
}

void writeSmallSettings(const GameTree& scratch) {
    scratch.writeSettings("[window]\nwidth = 640\nheight = 360\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\n");
}

std::string mazeLine(const level::NamedMaze& maze) {
    return "Maze: " + level::mazeName(level::seededMaze(maze.seed, maze.size)) + ".";
}

TEST(MazeSwitch, ThePausePanelsMazesPagePlaysANamedMazeThatShows) {
    GameTree scratch;
    writeSmallSettings(scratch);
    std::size_t switched = 0;
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 180s, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        waitForTheLevel(id);
        press(id, "F3");
        press(id, "Up"); // shows the keyboard's focus on Resume
        // Paused, nothing moves beside the panel.
        const Frame original = stillPicture(id);
        for (int i = 0; i < 3; ++i)
            press(id, "Down"); // Mazes
        press(id, "Return");
        writePng(look / "maze_switch_page.png", grabWindow(id));
        // The original, today's, the first small and the first medium named maze.
        for (int i = 0; i < 3; ++i)
            press(id, "Down");
        press(id, "Return");
        press(id, "F3");
        const Frame other = stillPicture(id);
        writePng(look / "maze_switch_after.png", other);
        switched = changedPixels(besideThePanel(original), besideThePanel(other));
        typeKeys(id, "Escape");
    });
    std::cout << "pixels beside the pause panel changed by the switch: " << switched << std::endl;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(mazeLine(level::namedMazes()[3])));
    EXPECT_THAT(run.output, HasSubstr("The maze's first frame was on the screen"));
    EXPECT_GT(switched, 10 * smallChange) << "the picture stayed the original's";
}

TEST(MazeSwitch, TwentySwitchesLeaveTheMemoryFlat) {
    GameTree scratch;
    writeSmallSettings(scratch);
    const level::NamedMaze& large = level::namedMazes()[6];
    std::vector<long> resident;
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 600s, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        waitForTheLevel(id);
        for (int i = 0; i < 20; ++i) {
            // F8 opens the page with the focus on the original; four rows
            // down is the first large named maze.
            press(id, "F8");
            if (i % 2 == 0)
                for (int down = 0; down < 4; ++down)
                    press(id, "Down");
            press(id, "Return");
            resident.push_back(residentKilobytes(pid));
        }
        typeKeys(id, "Escape");
    });
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_EQ(resident.size(), 20u);
    std::cout << "resident kB after each switch:";
    for (const long kilobytes : resident)
        std::cout << " " << kilobytes;
    std::cout << std::endl;
    // Every switch happened, the large ones as often as the original.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = run.output.find(mazeLine(large), at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 10u) << run.output;
    // Back on the original after the 2nd and after the 20th switch: nine
    // more large mazes in between leave nothing behind. One large maze's
    // meshes (on the CPU and in the driver's buffers), collision and plan
    // take several megabytes: nine of them kept would break this bound.
    EXPECT_LT(resident[19] - resident[1], 8 * 1024) << "kB grown over 18 switches";
}

} // namespace
