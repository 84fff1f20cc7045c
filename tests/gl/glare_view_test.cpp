// Reduce glare through the real game's frames: the start's view (the lava
// below) drawn as shipped, then with reduced glare: the lava far darker, the
// rest of the picture as it was but for the bloom's glow. Writes both pictures to
// build/look/ (glare_shipped.png, glare_reduced.png).
#include "app/entry_point.h"
#include "app/game/game.h"
#include "support/frame_capture.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

namespace vantreval {
namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 360;

struct Brightness {
    long lavaRed = 0; // summed red of the lava's pixels (red well above blue)
    long rest = 0;    // summed red, green and blue of every other pixel
};

// The scene below the HUD's top row and above its bottom corners. The lava
// is told by the shipped frame's colour, so that both frames sum the same pixels.
Brightness brightness(const testing::Frame& f, const testing::Frame& shipped) {
    Brightness b;
    for (int y = f.height / 5; y < f.height * 7 / 8; ++y)
        for (int x = 0; x < f.width; ++x) {
            const int r = f.at(x, y, 0), g = f.at(x, y, 1), bl = f.at(x, y, 2);
            if (shipped.at(x, y, 0) > shipped.at(x, y, 2) + 60)
                b.lavaRed += r;
            else
                b.rest += r + g + bl;
        }
    return b;
}

TEST(GlareView, ReducedGlareDimsTheBrightestPartsOfTheStartsView) {
    const std::filesystem::path pictures = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(pictures);
    ScriptedSource source;
    GameHooks hooks = testing::smallHiddenGame(
        {.width = windowWidth, .height = windowHeight, .dynamicScale = false}, source);
    int frames = 0;
    testing::Frame shipped, reduced;
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        // Ten seconds in quarters first: the start's controls list and the hint go.
        source.time += frames <= 40 ? 0.25 : 1.0 / 60.0;
        if (frames == 45) {
            shipped = testing::writeFramePng(pictures / "glare_shipped.png", windowWidth, windowHeight);
            game.setReduceGlare(true);
        }
        if (frames == 47) {
            reduced = testing::writeFramePng(pictures / "glare_reduced.png", windowWidth, windowHeight);
            return false;
        }
        return true;
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const int status = runGame(1, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << output;
    ASSERT_EQ(shipped.rgb.size(), reduced.rgb.size());
    const Brightness before = brightness(shipped, shipped), after = brightness(reduced, shipped);
    std::cout << "lava's red " << before.lavaRed << " -> " << after.lavaRed << ", the rest "
              << before.rest << " -> " << after.rest << std::endl;
    EXPECT_GT(before.lavaRed, 0) << "no lava in view";
    EXPECT_LT(after.lavaRed, before.lavaRed * 3 / 4) << "the lava glows as bright";
    // The rest of the picture stays as it was (the adventurer breathes, the
    // bloom's glow over it is small here).
    EXPECT_NEAR(static_cast<double>(after.rest), static_cast<double>(before.rest),
                0.03 * static_cast<double>(before.rest))
        << "more than the glare changed";
}

} // namespace
} // namespace vantreval
