// The ghost walks the best run: at a frame's game time it stands where the
// run's player stood, in between on the way from one frame to the next.
#include "app/game/best_run_ghost.h"
#include "app/game/game_globals.h"
#include "app/game/replay_check.h"
#include "run/maze_level.h"
#include "support/headless_recording.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vantreval {
namespace {

TEST(GhostTrack, InterpolatesBetweenFramesAndHoldsTheEnds) {
    GhostTrack track;
    EXPECT_FALSE(track.at(1.0));
    track.add(1.0, {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, true});
    track.add(1.5, {{2.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false});
    track.add(1.5, {{3.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false}); // a paused frame
    track.add(2.0, {{3.0f, 1.0f, 4.0f}, {1.0f, 0.0f, 0.0f}, false});
    const struct {
        double seconds;
        glm::vec3 position;
        bool walking;
    } cases[] = {
        {0.0, {0.0f, 1.0f, 0.0f}, true},  // before the run: its start
        {1.0, {0.0f, 1.0f, 0.0f}, true},  // on a frame: that frame
        {1.25, {1.0f, 1.0f, 0.0f}, true}, // half-way: half-way, the earlier frame's walking
        {1.5, {3.0f, 1.0f, 0.0f}, false}, // two frames at one time: the later one
        {1.75, {3.0f, 1.0f, 2.0f}, false},
        {9.0, {3.0f, 1.0f, 4.0f}, false}, // after the end: on the goal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::optional<GhostPose> pose = track.at(c.seconds);
        ASSERT_TRUE(pose);
        EXPECT_EQ(pose->position, c.position);
        EXPECT_EQ(pose->walking, c.walking);
        EXPECT_NEAR(glm::length(pose->facing), 1.0f, 1e-6f);
    }
}

TEST(GhostTrack, TheBestRunsGhostStandsWhereTheRunsPlayerStood) {
    const Replay run = testing::recordHeadlessBotRun({1.0f / 30.0f, 1.0f / 45.0f});
    ASSERT_GT(run.header.runSeconds, 0.0);
    const testing::TempTree tree;
    const std::filesystem::path file = tree.path() / "best.replay";
    std::string error;
    ASSERT_TRUE(writeReplayFile(file, run, error)) << error;

    const auto bestTime = static_cast<float>(run.header.runSeconds);
    std::ostringstream messages;
    const std::unique_ptr<BestRunGhost> best = loadBestRunGhost(file, bestTime, messages);
    ASSERT_TRUE(best) << messages.str();
    EXPECT_TRUE(best->track().empty()) << "nothing is simulated before the race";
    // As the race goes: never behind the time asked for, never much ahead,
    // and the game's own globals untouched by the ghost's run.
    gameState.keysCollected = 2;
    camera.yaw = 1.25f;
    boostMode = false;
    for (double t = 0.0; t < run.header.runSeconds; t += 0.5) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(best->advanceTo(t, messages));
        EXPECT_GE(best->track().endSeconds(), t);
        EXPECT_LE(best->track().endSeconds(), t + BestRunGhost::lookAhead + 1.0 / 30.0);
        EXPECT_EQ(gameState.keysCollected, 2);
        EXPECT_EQ(camera.yaw, 1.25f);
        EXPECT_FALSE(boostMode) << "the bot's run is at boost";
    }
    gameState = GameState{};
    ASSERT_TRUE(best->advanceTo(1e9, messages));
    EXPECT_EQ(messages.str(), "");
    const GhostTrack* ghost = &best->track();
    EXPECT_EQ(ghost->size(), run.records.size());

    // Each frame's game time, from the run simulated once more.
    std::vector<double> seconds;
    HeadlessLevel level = testing::headlessLevel();
    simulateReplay(run, std::move(level),
                   [&](const SimulatedFrame& f) { seconds.push_back(f.gameSeconds); });
    ASSERT_EQ(seconds.size(), run.records.size());
    for (const ReplayCheckpoint& c : run.checkpoints) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(ghost->at(seconds[c.frame])->position, c.position);
        // Half-way to the next frame, it is on the way there: no farther from
        // either end than the frame's step.
        if (c.frame + 1 >= seconds.size()) continue;
        const double half = (seconds[c.frame] + seconds[c.frame + 1]) / 2.0;
        const glm::vec3 mid = ghost->at(half)->position;
        const glm::vec3 next = ghost->at(seconds[c.frame + 1])->position;
        const float step = glm::length(next - c.position);
        EXPECT_NEAR(glm::length(mid - c.position), step / 2.0f, 1e-4f);
        EXPECT_NEAR(glm::length(next - mid), step / 2.0f, 1e-4f);
    }

    // No file: no ghost and not a word. A file for another level, or one
    // the records' best time is not (the two were not written together, or
    // the records predate the file): one line each.
    EXPECT_FALSE(loadBestRunGhost(tree.path() / "none.replay", bestTime, messages));
    EXPECT_EQ(messages.str(), "");
    const struct {
        const char* name;
        std::uint64_t hashChange;
        std::optional<float> bestTime;
    } refusals[] = {
        {"another level", 1, bestTime},
        {"a slower best time", 0, bestTime + 0.5f},
        {"a faster best time", 0, bestTime - 0.5f},
        {"no best time", 0, std::nullopt},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        Replay other = run;
        other.header.simulationHash ^= r.hashChange;
        ASSERT_TRUE(writeReplayFile(file, other, error)) << error;
        std::ostringstream refusal;
        EXPECT_FALSE(loadBestRunGhost(file, r.bestTime, refusal));
        const std::string line = refusal.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find("no ghost"), std::string::npos) << line;
    }

    // A best run of another maze never races: the original's run where a
    // generated maze is played, and a run that names a generated maze on the
    // original. One line each.
    const std::optional<MazeLevel> generated =
        makeMazeLevel(level::seededMaze(1, level::MazeSize::small));
    ASSERT_TRUE(generated);
    Replay elsewhere = run;
    elsewhere.header.maze = generated->choice;
    elsewhere.header.mazeHash = levelPlanHash(*generated->plan);
    const struct {
        const char* name;
        const Replay& best;
        MazeLevel maze;
        const char* says;
    } otherMazes[] = {
        {"the original's run on a generated maze", run, *generated, "(original)"},
        {"a generated maze's run on the original", elsewhere, MazeLevel{},
         "(g2-small-0000000000000001)"},
    };
    for (const auto& m : otherMazes) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(writeReplayFile(file, m.best, error)) << error;
        std::ostringstream refusal;
        EXPECT_FALSE(loadBestRunGhost(file, bestTime, refusal, m.maze));
        EXPECT_EQ(refusal.str(), "The best run " + file.string() + " is a run of another maze " +
                                     m.says + "; no ghost.\n");
    }
    // Its own run races on the generated maze, to the end without a word.
    const Replay own = testing::recordHeadlessBotRun({1.0f / 30.0f}, *generated);
    ASSERT_GT(own.header.runSeconds, 0.0) << "the bot never won";
    ASSERT_TRUE(writeReplayFile(file, own, error)) << error;
    std::ostringstream racing;
    const std::unique_ptr<BestRunGhost> ownGhost = loadBestRunGhost(
        file, static_cast<float>(own.header.runSeconds), racing, *generated);
    ASSERT_TRUE(ownGhost) << racing.str();
    EXPECT_TRUE(ownGhost->advanceTo(own.header.runSeconds + 1.0, racing)) << racing.str();
    EXPECT_EQ(racing.str(), "");

    // A run whose records no longer lead where it went is raced until the
    // first checkpoint after the change, then: one line, and no ghost.
    Replay changed = run;
    const std::size_t at = changed.records.size() / 2;
    ASSERT_NE(changed.records[at].move, glm::vec2(0.0f));
    changed.records[at].move.x = 1.0f;
    ASSERT_TRUE(writeReplayFile(file, changed, error)) << error;
    std::ostringstream diverging;
    const std::unique_ptr<BestRunGhost> wrong = loadBestRunGhost(file, bestTime, diverging);
    ASSERT_TRUE(wrong) << diverging.str();
    const double beforeTheChange = seconds[at] - BestRunGhost::lookAhead - 0.1;
    EXPECT_TRUE(wrong->advanceTo(beforeTheChange, diverging)) << "raced up to the change";
    EXPECT_EQ(diverging.str(), "");
    EXPECT_FALSE(wrong->advanceTo(run.header.runSeconds, diverging));
    const std::string line = diverging.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("diverges at frame"), std::string::npos) << line;
    EXPECT_FALSE(wrong->advanceTo(run.header.runSeconds, diverging)) << "and stays gone";
}

} // namespace
} // namespace vantreval
