// The real game in a small hidden window: what skipping meshes outside the
// view does to the picture (nothing), and how the picture follows the window.
#include "app/entry_point.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "physics/camera.h"
#include "render/render_passes.h"
#include "support/frame_capture.h"
#include "support/small_game.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/constants.hpp>

#include <functional>
#include <string>

namespace vantreval {
namespace {

constexpr int windowWidth = 320;
constexpr int windowHeight = 180;

// Runs the game in a hidden windowWidth x windowHeight window at the small quality
// values; `frame` is called after each frame with its number until it
// returns false, with the next frame's record to fill. The clock stands still
// after the first ten frames, so from then on only what the test changes can
// change the picture.
int runFrames(const std::function<bool(Game&, int, InputRecord&)>& frame,
              bool dynamicScale = false) {
    ScriptedSource source;
    GameHooks hooks = testing::smallHiddenGame({.width = windowWidth,
                                                .height = windowHeight,
                                                .bloomPasses = 3,
                                                .dynamicScale = dynamicScale},
                                               source);
    int number = 0;
    hooks.afterFrame = [&](Game& game) {
        if (number < 10) source.time += 1.0f / 60.0f;
        return frame(game, number++, source.input);
    };
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const bool hud = showHud;
    showHud = false; // its frame-rate figure would change from frame to frame
    const int status = runGame(1, argv, hooks);
    showHud = hud;
    // The quad went with the run's context: the next run in this process
    // would draw its composite with a name that is gone.
    fullScreenQuadVao = 0;
    fullScreenQuadVbo = 0;
    return status;
}

int differingPixels(const testing::Frame& a, const testing::Frame& b) {
    if (a.rgb.size() != b.rgb.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        count +=
            a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return count;
}

TEST(GameView, SkippingMeshesOutsideTheViewChangesNoPixel) {
    // Turned away from the centre: the diamond and the lava are behind the
    // camera, the maze's walls are cut by the view's edges.
    testing::Frame culled, everything, culledAgain;
    int culledMeshes = -1, culledWithCullingOff = -1;
    const int status = runFrames([&](Game& game, int n, InputRecord& next) {
        // Half a turn, as the mouse would make it.
        if (n == 0) next.turn.x = glm::pi<double>() / Camera::radiansPerPixel;
        if (n == 15) {
            culled = testing::readFrame(windowWidth, windowHeight);
            culledMeshes = game.lastFrame().meshesCulled;
            game.setCulling(false);
        } else if (n == 16) {
            everything = testing::readFrame(windowWidth, windowHeight);
            culledWithCullingOff = game.lastFrame().meshesCulled;
            game.setCulling(true);
        } else if (n == 17) {
            culledAgain = testing::readFrame(windowWidth, windowHeight);
        }
        return n < 17;
    });
    ASSERT_EQ(status, 0);
    testing::writePng("game_view_culled.png", culled);
    testing::writePng("game_view_culled_again.png", culledAgain);
    // The picture stands still (else the comparison below proves nothing)...
    ASSERT_EQ(differingPixels(culled, culledAgain), 0);
    // ...something was skipped, and the picture is the same without skipping.
    EXPECT_GT(culledMeshes, 0);
    EXPECT_EQ(culledWithCullingOff, 0);
    EXPECT_EQ(differingPixels(culled, everything), 0);
}

// Share of the pixels in the band (GL rows and columns from the top right
// corner, where a picture left at its old size leaves black) that are black.
float blackShare(const testing::Frame& f, int band) {
    int black = 0, all = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            if (x < f.width - band && y >= band) continue; // readFrame's rows: top first
            ++all;
            black += f.at(x, y, 0) < 8 && f.at(x, y, 1) < 8 && f.at(x, y, 2) < 8;
        }
    return all ? static_cast<float>(black) / static_cast<float>(all) : 1.0f;
}

// Share of the upper fifth that is sky (bluer than red).
float skyShare(const testing::Frame& f) {
    int sky = 0, all = 0;
    for (int y = 0; y < f.height / 5; ++y)
        for (int x = 0; x < f.width; ++x, ++all)
            sky += f.at(x, y, 2) > f.at(x, y, 0) + 10;
    return all ? static_cast<float>(sky) / static_cast<float>(all) : 0.0f;
}

class GameResize : public ::testing::TestWithParam<bool> {};

TEST_P(GameResize, ThePictureFillsTheWindowAfterItsSizeChanges) {
    constexpr int wider = 480, taller = 200;
    testing::Frame before, grown, shrunk;
    int grownSize[2] = {0, 0};
    GameWindow windowAfterMinimise;
    const int status = runFrames(
        [&](Game& game, int n, InputRecord&) {
            GLFWwindow* window = game.window().window;
            if (n == 3) {
                before = testing::readFrame(windowWidth, windowHeight);
                glfwSetWindowSize(window, wider, taller);
            } else if (n == 6) {
                grown = testing::readFrame(wider, taller);
                grownSize[0] = game.targets().sizes.windowWidth;
                grownSize[1] = game.targets().sizes.windowHeight;
                // A minimised window has no pixels: nothing is made again.
                game.resize(0, 0);
                windowAfterMinimise = game.window();
                glfwSetWindowSize(window, windowWidth / 2, windowHeight);
            } else if (n == 9) {
                shrunk = testing::readFrame(windowWidth / 2, windowHeight);
            }
            return n < 9;
        },
        GetParam());
    ASSERT_EQ(status, 0);
    EXPECT_EQ(grownSize[0], wider);
    EXPECT_EQ(grownSize[1], taller);
    EXPECT_EQ(windowAfterMinimise.width, wider);
    EXPECT_EQ(windowAfterMinimise.height, taller);
    for (const testing::Frame* f : {&before, &grown, &shrunk}) {
        EXPECT_LT(blackShare(*f, 12), 0.02f) << f->width << "x" << f->height;
        // Not a magnified corner of the floor: the sky is still up there.
        EXPECT_GT(skyShare(*f), 0.5f) << f->width << "x" << f->height;
    }
    const std::string name = GetParam() ? "moving" : "fixed";
    testing::writePng("game_view_" + name + "_grown.png", grown);
    testing::writePng("game_view_" + name + "_shrunk.png", shrunk);
}

INSTANTIATE_TEST_SUITE_P(Scale, GameResize, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Moving" : "Fixed");
                         });

} // namespace
} // namespace vantreval
