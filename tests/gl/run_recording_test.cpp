// The demo's run recorded in-process through the real start-up and frames:
// the won run becomes last.replay, marked as the demo's, and never the best.
#include "app/entry_point.h"
#include "app/game/frame_source.h"
#include "app/game/game.h"
#include "app/game/game_globals.h"
#include "app/game/replay_check.h"
#include "app/game/replay_file.h"
#include "app/game/run_recorder.h"
#include "framework/file_replace.h"
#include "support/small_game.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace vantreval {
namespace {

TEST(RunRecording, TheDemosWonRunIsTheLastReplayAndNeverTheBest) {
    const testing::TempTree tree;
    const std::filesystem::path replays = tree.path() / "replays";
    tree.write("replays/last.replay.tmp", "a crashed run");

    ScriptedSource player;
    GameHooks hooks =
        testing::smallHiddenGame({.width = 160, .height = 90, .dynamicScale = false}, player);
    int frames = 0;
    double wonAt = 0.0;
    hooks.afterFrame = [&](Game& game) {
        if (++frames == 1) game.setRecordsDirectory(tree.path());
        // Switched in the options during the run: the records carry it.
        if (frames == 300) game.setCameraCollision(true);
        if (const auto win = game.session().win()) {
            wonAt = win->seconds;
            player.time += 0.5f; // nothing moves after the win: let the delay pass
        } else {
            // An irregular clock, as a player's frames come: the replay keeps each step.
            constexpr float steps[] = {1.0f / 25.0f, 1.0f / 61.0f, 1.0f / 17.0f, 0.0313f};
            player.time += steps[frames % 4];
        }
        return frames < 20000;
    };
    ::testing::internal::CaptureStdout();
    char name[] = "vantreval";
    char demo[] = "--demo";
    char* argv[] = {name, demo, nullptr};
    const int status = runGame(2, argv, hooks);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << output;
    ASSERT_GT(wonAt, 0.0) << "never won";

    EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(replays / lastReplayName)));
    EXPECT_FALSE(std::filesystem::exists(replays / bestReplayName)) << "the demo's is no best";
    const ReplayReading last = readReplayFile(replays / lastReplayName);
    ASSERT_TRUE(last.replay) << last.error;
    const Replay& run = *last.replay;
    EXPECT_TRUE(run.header.demoPlayed);
    EXPECT_EQ(run.header.runSeconds, wonAt);
    EXPECT_FALSE(run.header.gameVersion.empty());
    // Written on the frame of the win: every record up to it, one a frame.
    EXPECT_GT(run.records.size(), 100u);
    EXPECT_LE(run.records.size(), static_cast<std::size_t>(frames));
    const auto keys = std::count_if(run.events.begin(), run.events.end(), [](const GameEvent& e) {
        return e.kind == GameEventKind::keyPickedUp && !e.decoy;
    });
    EXPECT_EQ(keys, 4);
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back().kind, GameEventKind::won);
    // A checkpoint about every second of the run's game time.
    EXPECT_NEAR(static_cast<double>(run.checkpoints.size()), wonAt, 2.0);
    // Simulated again without a window, every checkpoint matches and the
    // win comes at the same time.
    std::ostringstream verdict;
    EXPECT_EQ(verifyReplayFile(replays / lastReplayName, verdict), 0) << verdict.str();
    EXPECT_EQ(verdict.str().rfind(replayTimeLine(wonAt), 0), 0u) << verdict.str();
    std::cout << "last.replay: " << std::filesystem::file_size(replays / lastReplayName)
              << " bytes for " << run.records.size() << " frames, " << run.events.size()
              << " events, " << run.checkpoints.size() << " checkpoints" << std::endl;
}

} // namespace
} // namespace vantreval
