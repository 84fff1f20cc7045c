// The field of view through the real game's frames: the same moment at 60
// and at 100 degrees; wider, the walls ahead take less of the upper half and
// the sky more. Writes both pictures to build/look/ (fov_60.png, fov_100.png).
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

// Share of sky-blue pixels in the upper half, between the HUD's corner windows.
float skyShare(const testing::Frame& f) {
    int sky = 0, all = 0;
    for (int y = f.height / 5; y < f.height / 2; ++y)
        for (int x = f.width / 5; x < f.width * 4 / 5; ++x, ++all)
            sky += f.at(x, y, 2) > f.at(x, y, 0) + 10 ? 1 : 0;
    return static_cast<float>(sky) / static_cast<float>(all);
}

TEST(FieldOfViewView, WiderTheWallsAheadShrinkAndTheSkyGrows) {
    const std::filesystem::path pictures = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(pictures);
    ScriptedSource source;
    GameHooks hooks = testing::smallHiddenGame(
        {.width = windowWidth, .height = windowHeight, .dynamicScale = false}, source);
    int frames = 0;
    testing::Frame at60, at100;
    hooks.afterFrame = [&](Game& game) {
        ++frames;
        source.time += frames <= 40 ? 0.25 : 1.0 / 60.0; // the controls list and the hint go
        if (frames == 45) {
            at60 = testing::writeFramePng(pictures / "fov_60.png", windowWidth, windowHeight);
            game.setFieldOfView(100.0f);
        }
        if (frames == 46) {
            at100 = testing::writeFramePng(pictures / "fov_100.png", windowWidth, windowHeight);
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
    const float narrow = skyShare(at60), wide = skyShare(at100);
    std::cout << "sky in the upper half: " << narrow << " at 60 degrees, " << wide << " at 100"
              << std::endl;
    EXPECT_GT(wide, narrow + 0.05f);
}

} // namespace
} // namespace vantreval
