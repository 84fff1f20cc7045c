// Captions through the real game's frames: a jump with captions off draws
// nothing at the bottom of the window; switched on, the same jump shows its
// caption there on a dark band, with the lava's (the start lies by the
// moat); with the high-contrast HUD the bands are opaque. Writes the
// pictures to build/look/ (captions_off.png, captions_on.png,
// captions_high_contrast.png).
#include "app/entry_point.h"
#include "app/game/game.h"
#include "support/frame_capture.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

namespace vantreval {
namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 360;

// The band's part of the window: the bottom fifth, the middle half across
// (the HUD's FPS and time windows sit in the corners). Counts the pixels
// much darker in `with` than in `without` (the band), and those near white
// in `with` that were not (its letters).
struct BandPixels {
    int darker = 0;
    int letters = 0;
};

BandPixels bandPixels(const testing::Frame& without, const testing::Frame& with) {
    BandPixels p;
    const auto luma = [](const testing::Frame& f, int x, int y) {
        return f.at(x, y, 0) + f.at(x, y, 1) + f.at(x, y, 2);
    };
    for (int y = with.height * 4 / 5; y < with.height; ++y)
        for (int x = with.width / 4; x < with.width * 3 / 4; ++x) {
            p.darker += luma(with, x, y) * 2 < luma(without, x, y) ? 1 : 0;
            p.letters += luma(with, x, y) > 600 && luma(without, x, y) < 600 ? 1 : 0;
        }
    return p;
}

TEST(CaptionsView, AJumpShowsItsCaptionOnADarkBandOnlyWhenCaptionsAreOn) {
    const std::filesystem::path pictures = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(pictures);
    ScriptedSource source;
    GameHooks hooks = testing::smallHiddenGame(
        {.width = windowWidth, .height = windowHeight, .dynamicScale = false},
                                               source);
    int frames = 0;
    std::vector<std::string> shownOff, shownOn;
    testing::Frame off, on, contrast;
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        // The first ten seconds in quarters: the start's controls list and the hint go.
        source.time += frames <= 40 ? 0.25 : 1.0 / 60.0;
        source.input.jump = frames == 60 || frames == 120; // a jump off, then one on
        if (frames == 70) {
            shownOff = game.captionsShown();
            off = testing::writeFramePng(pictures / "captions_off.png", windowWidth, windowHeight);
            game.setCaptionsShown(true);
        }
        if (frames == 130) {
            shownOn = game.captionsShown();
            on = testing::writeFramePng(pictures / "captions_on.png", windowWidth, windowHeight);
            game.setHighContrastHud(true);
        }
        if (frames == 132) {
            contrast = testing::writeFramePng(pictures / "captions_high_contrast.png", windowWidth,
                                              windowHeight);
            return false;
        }
        return true;
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << output;
    std::cerr << ::testing::PrintToString(shownOn) << std::endl;
    EXPECT_TRUE(shownOff.empty());
    EXPECT_NE(std::find(shownOn.begin(), shownOn.end(), "Jump"), shownOn.end())
        << "shown: " << ::testing::PrintToString(shownOn);
    ASSERT_EQ(off.rgb.size(), on.rgb.size());
    const BandPixels band = bandPixels(off, on);
    EXPECT_GT(band.darker, 2000) << "no dark band";
    EXPECT_GT(band.letters, 200) << "no letters on it";
    // The high-contrast HUD's bands are opaque: black where the others let the scene through.
    const auto black = [](const testing::Frame& f) {
        int count = 0;
        for (int y = f.height * 4 / 5; y < f.height; ++y)
            for (int x = f.width / 4; x < f.width * 3 / 4; ++x)
                count += f.at(x, y, 0) + f.at(x, y, 1) + f.at(x, y, 2) < 6 ? 1 : 0;
        return count;
    };
    ASSERT_EQ(contrast.rgb.size(), on.rgb.size());
    EXPECT_GT(black(contrast), black(on) + 1000);
}

} // namespace
} // namespace vantreval
