// The cheaper pictures against the full ones, the game's real start view in a
// hidden window: the medium profile against the full profile, and the
// statue's coarser levels of detail against its finest mesh. Each may differ
// from the full picture by at most a stated mean. The depth pass with the sky
// drawn last gives the very same picture.
#include "app/entry_point.h"
#include "app/game/game.h"
#include "run/game_command.h"
#include "app/game/game_globals.h"
#include "render/render_passes.h"
#include "support/frame_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace vantreval {
namespace {

// Mean absolute difference of all channels, 0 (same) to 1.
double meanDifference(const testing::Frame& a, const testing::Frame& b) {
    if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return 1.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / (255.0 * static_cast<double>(a.rgb.size()));
}

struct GameRun {
    std::string profile;
    int width = 0;
    int height = 0;
    std::function<void(RenderQuality&)> quality{};
    std::function<void(Game&, int)> beforeFrame{}; // after frame n, before n + 1
    int frames = 5;
};

// Standing at the start with the clock stopped: every run of the same
// number of frames shows the same moment. Returns the last frame.
testing::Frame lastFrame(const GameRun& run, int* statueDetail = nullptr) {
    ScriptedSource source;
    GameHooks hooks;
    hooks.hiddenWindow = true;
    hooks.keepRecords = false;
    hooks.fixedContentScale = true;
    hooks.profile = run.profile;
    hooks.source = &source;
    hooks.adjustWindow = [&run](WindowSettings& w) {
        w.width = run.width;
        w.height = run.height;
        w.fullscreen = false;
    };
    hooks.adjustQuality = run.quality;
    testing::Frame frame;
    int number = 0;
    hooks.afterFrame = [&](Game& game) {
        // F4 twice puts the start's controls panel away: the scene shows.
        if (number == 0)
            source.input.commands = {GameCommand::showControls, GameCommand::showControls};
        if (run.beforeFrame) run.beforeFrame(game, number);
        if (++number < run.frames) return true;
        frame = testing::readFrame(run.width, run.height);
        if (statueDetail) *statueDetail = game.lastFrame().statueDetail;
        return false;
    };
    char name[] = "vantreval";
    char* argv[] = {name, nullptr};
    const bool hud = showHud;
    showHud = false; // its frame-rate figure changes from run to run
    EXPECT_EQ(runGame(1, argv, hooks), 0);
    showHud = hud;
    // The quad's names went with the run's context; the next run makes its own.
    fullScreenQuadVao = 0;
    fullScreenQuadVbo = 0;
    return frame;
}

// The low profile's targets at a fixed scale, as a software rasteriser
// draws them.
void fixedScale(RenderQuality& q) {
    q.dynamicScale = false;
    q.renderScale = 1.0f;
}

TEST(PictureBudget, CheaperProfilesStayCloseToFull) {
    const GameRun full{.profile = "full", .width = 480, .height = 270};
    GameRun medium = full;
    medium.profile = "medium";
    // The low profile at half scale, held there, with its flat-lit level.
    GameRun low = full;
    low.profile = "low";
    low.quality = [](RenderQuality& q) {
        q.dynamicScale = false;
        q.renderScale = 0.5f;
    };
    // Two full runs cost a minute here; the statue's test below shows that
    // runs of the same length draw the same picture.
    const testing::Frame fullFrame = lastFrame(full);
    const testing::Frame mediumFrame = lastFrame(medium);
    const testing::Frame lowFrame = lastFrame(low);
    testing::writePng("picture_budget_full.png", fullFrame);
    testing::writePng("picture_budget_medium.png", mediumFrame);
    testing::writePng("picture_budget_low.png", lowFrame);
    const double mediumDifference = meanDifference(mediumFrame, fullFrame);
    EXPECT_GT(mediumDifference, 0.0);  // the profile took effect
    EXPECT_LE(mediumDifference, 0.01); // 0.008 at the profiles' values
    const double lowDifference = meanDifference(lowFrame, fullFrame);
    EXPECT_GT(lowDifference, 0.0);
    EXPECT_LE(lowDifference, 0.025) << lowDifference; // 0.023 at the profile's values
}

TEST(PictureBudget, CoarserStatueStaysCloseToTheFinest) {
    // At 640 x 360 the start view takes a coarser statue.
    GameRun coarse{.profile = "low", .width = 640, .height = 360, .quality = fixedScale};
    GameRun finest = coarse;
    finest.beforeFrame = [](Game& game, int) { game.setLevelOfDetail(false); };
    int coarseDetail = -1, finestDetail = -1;
    const testing::Frame coarseFrame = lastFrame(coarse, &coarseDetail);
    const testing::Frame finestFrame = lastFrame(finest, &finestDetail);
    const testing::Frame finestAgain = lastFrame(finest);
    testing::writePng("picture_budget_statue_coarse.png", coarseFrame);
    testing::writePng("picture_budget_statue_finest.png", finestFrame);
    ASSERT_EQ(meanDifference(finestFrame, finestAgain), 0.0);
    EXPECT_GT(coarseDetail, 0);
    EXPECT_EQ(finestDetail, 0);
    const double difference = meanDifference(coarseFrame, finestFrame);
    EXPECT_GT(difference, 0.0);   // the statue is in view
    EXPECT_LE(difference, 0.002); // 0.0003 at the shipped steps
}

TEST(PictureBudget, DepthPassAndSkyLastChangeNoPixel) {
    // Sky, floor, maze, statue and lava all in the start view.
    const auto withPass = [](bool on) {
        return [on](RenderQuality& q) {
            fixedScale(q);
            q.depthPrepass = on;
        };
    };
    const GameRun prepassed{
        .profile = "low", .width = 480, .height = 270, .quality = withPass(true)};
    GameRun plain = prepassed;
    plain.quality = withPass(false);
    const testing::Frame prepassedFrame = lastFrame(prepassed);
    const testing::Frame plainFrame = lastFrame(plain);
    testing::writePng("picture_budget_depth_pass.png", prepassedFrame);
    ASSERT_FALSE(plainFrame.rgb.empty());
    EXPECT_TRUE(prepassedFrame.rgb == plainFrame.rgb)
        << "mean difference " << meanDifference(prepassedFrame, plainFrame);
}

} // namespace
} // namespace vantreval
