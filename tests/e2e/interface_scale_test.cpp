// The interface scale through the real window: with Xft.dpi at 192 on the
// display (twice the usual 96) the game, started at 1280 x 720, draws its HUD
// windows and their text twice as large as without, and inside the window.
#include "support/child_process.h"
#include "support/game_tree.h"
#include "support/x11_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace vantreval::testing;

constexpr int width = 1280, height = 720;

bool dark(const Frame& frame, int x, int y) {
    return frame.at(x, y, 0) + frame.at(x, y, 1) + frame.at(x, y, 2) < 20;
}

// The frame-rate window in the bottom left corner: its height (from the
// window's bottom to its top border) and the height of its white figure.
struct FrameRateWindow {
    int windowHeight = 0;
    int textTop = height, textBottom = -1;
    int textRight = -1;
};

FrameRateWindow measure(const Frame& frame) {
    FrameRateWindow shown;
    // Up the window's black inside, left of the text, to its border; then
    // along its first row, above the text, to its right border.
    int top = height - 3;
    while (top > 0 && dark(frame, 5, top))
        --top;
    shown.windowHeight = height - top;
    int right = 5;
    while (right < width - 1 && dark(frame, right, top + 2))
        ++right;
    // (The window's last row and its border let the scene through.)
    for (int y = top + 1; y < height - 3; ++y)
        for (int x = 1; x < right - 1; ++x)
            if (frame.at(x, y, 0) > 200 && frame.at(x, y, 1) > 200 && frame.at(x, y, 2) > 200) {
                shown.textTop = std::min(shown.textTop, y);
                shown.textBottom = std::max(shown.textBottom, y);
                shown.textRight = std::max(shown.textRight, x);
            }
    return shown;
}

// One start: the frame once the level is drawn and has settled.
std::optional<Frame> startAndGrab(const GameTree& scratch) {
    std::optional<Frame> grabbed;
    const ChildResult run = runChild(scratch.game, {}, scratch.tree.path(), 120s, [&](int pid) {
        const std::string id = windowIdOfGame(pid);
        if (id.empty()) return;
        for (int tries = 0, drawn = 0; tries < 120 && drawn < 3; ++tries) {
            std::this_thread::sleep_for(500ms);
            drawn = colourCount(grabWindow(id)) > 100 ? drawn + 1 : 0;
        }
        // The controls panel that shows at the start goes: F4 shows it, F4 hides it.
        typeKeys(id, "F4 F4");
        std::this_thread::sleep_for(2s);
        grabbed = grabWindow(id);
        typeKeys(id, "Escape");
    });
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    return grabbed;
}

TEST(InterfaceScale, XftDpiOf192DoublesTheHudAtItsPlaceInsideTheWindow) {
    GameTree scratch;
    scratch.writeSettings("[window]\nwidth = 1280\nheight = 720\n",
                          "[quality]\nprofile = low\nshadow_map_width = 256\n"
                          "shadow_map_height = 256\nbloom_passes = 1\nrender_scale = 0.25\n");
    std::optional<Frame> one, two;
    {
        const ScopedXResources usual("Xft.dpi:\t96\n");
        one = startAndGrab(scratch);
    }
    {
        const ScopedXResources doubled("Xft.dpi:\t192\n");
        two = startAndGrab(scratch);
    }
    ASSERT_TRUE(one && two);
    ASSERT_EQ(one->width, width);
    ASSERT_EQ(two->width, width);
    // Kept to be looked at, beside the options panel's pictures.
    const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(look);
    writePng(look / "hud_1280x720_xft_dpi_96.png", *one);
    writePng(look / "hud_1280x720_xft_dpi_192.png", *two);
    const FrameRateWindow small = measure(*one), large = measure(*two);
    std::cout << "Frame-rate window " << small.windowHeight << " -> " << large.windowHeight
              << " pixels high, its figure " << small.textBottom - small.textTop + 1 << " -> "
              << large.textBottom - large.textTop + 1 << std::endl;
    ASSERT_GT(small.windowHeight, 20);
    ASSERT_GE(small.textBottom, 0);
    ASSERT_GE(large.textBottom, 0);
    EXPECT_NEAR(large.windowHeight, 2 * small.windowHeight, 3);
    const int smallText = small.textBottom - small.textTop + 1;
    const int largeText = large.textBottom - large.textTop + 1;
    EXPECT_NEAR(largeText, 2 * smallText, 3);
    EXPECT_LT(large.textBottom, height - 2) << "the figure is not cut at the bottom";
    EXPECT_GT(large.textRight, small.textRight) << "wider too";
}

} // namespace
