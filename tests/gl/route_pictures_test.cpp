// Ways of drawing less that must not change the picture, each against
// drawing everything while the player walks the demo's route:
// - the maze's shadow drawn once and kept, drawn again each frame only where
//   the moving casters were, before they go on top, against every caster
//   drawn every frame: the
//   pictures agree pixel for pixel, in the full profile and the low one; the
//   low one's shadow map, small enough to read back, holds the same depths
//   texel for texel;
// - the maze's pieces its walls hide from the camera left out (with those
//   outside the view), against every piece drawn.
#include "app/entry_point.h"
#include "app/game/demo/route_steering.h"
#include "app/game/game.h"
#include "run/game_command.h"
#include "app/game/game_globals.h"
#include "render/render_passes.h"
#include "support/bot_route.h"
#include "support/frame_capture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantreval {
namespace {

constexpr int windowWidth = 192;
constexpr int windowHeight = 108;

struct Walk {
    std::vector<testing::Frame> frames;
    std::vector<std::vector<float>> shadowDepths; // per compared frame; low profile only
    std::vector<int> meshesCulled, hiddenByWalls; // per compared frame
};

std::vector<float> shadowDepths(const Game& game) {
    const TargetSizes& sizes = game.targets().sizes;
    std::vector<float> depths(static_cast<std::size_t>(sizes.shadowWidth) *
                              static_cast<std::size_t>(sizes.shadowHeight));
    glBindTexture(GL_TEXTURE_2D, game.targets().shadowMap);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return depths;
}

// Walks the route in `profile`, `setUp` called on the game before the first
// frame, and keeps the pictures of `comparedFrames`.
Walk walk(const std::string& profile, const std::vector<int>& comparedFrames,
          const std::function<void(Game&)>& setUp) {
    const DemoRoute route = testing::shippedRoute().value_or(DemoRoute{});
    RouteSteering steering(route);
    ScriptedSource source;
    GameHooks hooks;
    hooks.hiddenWindow = true;
    hooks.keepRecords = false;
    hooks.fixedContentScale = true;
    hooks.profile = profile;
    hooks.source = &source;
    hooks.adjustWindow = [](WindowSettings& w) {
        w.width = windowWidth;
        w.height = windowHeight;
        w.fullscreen = false;
    };
    // A scale that follows the machine's speed would differ between runs.
    hooks.adjustQuality = [](RenderQuality& q) { q.dynamicScale = false; };
    Walk result;
    std::vector<testing::Frame>& frames = result.frames;
    int number = 0;
    hooks.afterFrame = [&](Game& game) {
        if (number == 0) {
            setUp(game);
            // F4 twice puts the start's controls list away.
            source.input.commands = {GameCommand::showControls, GameCommand::showControls};
        }
        if (number == comparedFrames[frames.size()]) {
            frames.push_back(testing::readFrame(windowWidth, windowHeight));
            if (profile == "low") result.shadowDepths.push_back(shadowDepths(game));
            result.meshesCulled.push_back(game.lastFrame().meshesCulled);
            result.hiddenByWalls.push_back(game.lastFrame().hiddenByWalls);
        }
        steering.steer(game.playerPosition(), source.input);
        source.time += 1.0f / 30.0f;
        ++number;
        return frames.size() < comparedFrames.size();
    };
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const bool hud = showHud;
    showHud = false; // its frame-rate figure changes from run to run
    EXPECT_EQ(runGame(1, argv, hooks), 0);
    showHud = hud;
    fullScreenQuadVao = 0; // the quad went with the run's context
    fullScreenQuadVbo = 0;
    return result;
}

int differingPixels(const testing::Frame& a, const testing::Frame& b) {
    if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
        count +=
            a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return count;
}

class StaticShadow : public ::testing::TestWithParam<std::string> {};

TEST_P(StaticShadow, KeptMazeShadowShowsWhatDrawingEveryCasterShows) {
    const std::vector<int> comparedFrames = {12, 30, 48};
    const Walk kept =
        walk(GetParam(), comparedFrames, [](Game& game) { game.setStaticShadow(true); });
    const Walk drawn =
        walk(GetParam(), comparedFrames, [](Game& game) { game.setStaticShadow(false); });
    ASSERT_EQ(kept.frames.size(), comparedFrames.size());
    ASSERT_EQ(drawn.frames.size(), comparedFrames.size());
    for (std::size_t i = 0; i < kept.frames.size(); ++i) {
        testing::writePng("static_shadow_" + GetParam() + "_" + std::to_string(i) + ".png",
                          kept.frames[i]);
        EXPECT_EQ(differingPixels(kept.frames[i], drawn.frames[i]), 0)
            << "frame " << comparedFrames[i];
    }
    ASSERT_EQ(kept.shadowDepths.size(), drawn.shadowDepths.size());
    for (std::size_t i = 0; i < kept.shadowDepths.size(); ++i)
        EXPECT_TRUE(kept.shadowDepths[i] == drawn.shadowDepths[i])
            << "the shadow map at frame " << comparedFrames[i];
    // The walk moved the view (and the player's shadow with it), so the
    // frames compared are not one picture.
    EXPECT_GT(differingPixels(kept.frames.front(), kept.frames.back()), 0);
    if (!kept.shadowDepths.empty()) {
        EXPECT_FALSE(kept.shadowDepths.front() == kept.shadowDepths.back());
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, StaticShadow, ::testing::Values("full", "low"),
                         [](const auto& info) { return info.param; });

TEST(CellCulling, LeavingOutWhatTheWallsHideShowsWhatDrawingEverythingShows) {
    // Along the route: the open start, corridors, corners, the centre.
    const std::vector<int> comparedFrames = {20, 150, 300, 450, 600, 750, 900};
    const Walk culled = walk("low", comparedFrames, [](Game& game) { game.setCulling(true); });
    const Walk everything =
        walk("low", comparedFrames, [](Game& game) { game.setCulling(false); });
    ASSERT_EQ(culled.frames.size(), comparedFrames.size());
    ASSERT_EQ(everything.frames.size(), comparedFrames.size());
    int hidden = 0;
    for (std::size_t i = 0; i < culled.frames.size(); ++i) {
        testing::writePng("cell_culling_" + std::to_string(comparedFrames[i]) + ".png",
                          culled.frames[i]);
        EXPECT_EQ(differingPixels(culled.frames[i], everything.frames[i]), 0)
            << "frame " << comparedFrames[i];
        EXPECT_EQ(everything.meshesCulled[i], 0);
        hidden += culled.hiddenByWalls[i] > 0;
    }
    // The walls hid pieces in the view at most places, or the comparison
    // proves little.
    EXPECT_GE(hidden, static_cast<int>(comparedFrames.size()) - 1);
}

} // namespace
} // namespace vantreval
