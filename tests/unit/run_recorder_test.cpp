/*
 * Drives the run recorder by hand: a record is taken, the frame's events and player state are
 * handed in after it, and the win yields the finished replay. Replays are then saved into
 * temporary trees and read back, as the last run and as the best one. One test joins the recorder
 * to a game session, because the best time and the best replay must change together or not at all.
 * The order within a frame matters: the record goes in before that frame's outcome.
 */
#include "run/game_session.h"
#include "app/game/run_recorder.h"
#include "framework/file_replace.h"
#include "framework/records_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace vantreval {
namespace {

GameEvent event(GameEventKind kind, double seconds) {
    GameEvent e;
    e.kind = kind;
    e.gameSeconds = seconds;
    return e;
}

// A run at an irregular step: the frames' records, the events that mark
// progress, and a checkpoint at the first frame past each whole second.
TEST(RunRecorder, KeepsEveryRecordTheProgressAndACheckpointEachSecond) {
    // 42 is looked for again as simulationHash in the won replay, which shows that the header
    // given here is carried through.
    RunRecorder recorder({"1.0.0", 42, {}, false, 0.0});
    recorder.afterFrame({event(GameEventKind::won, 0.0)}, 5.0, {},
                        {}); // before any record: nothing
    // The sums cross a whole second twice: 0.4 to 1.1 passes 1, and 1.15 to 3.65 passes both 2 and
    // 3 but leaves a single checkpoint. The last frame, at 3.75, adds none, since the next second
    // due is 4.
    const float steps[] = {0.0f, 0.4f, 0.7f, 0.05f, 2.5f, 0.1f};
    double now = 0.0;
    for (std::size_t frame = 0; frame < std::size(steps); ++frame) {
        InputRecord record;
        record.deltaTime = steps[frame];
        recorder.takeRecord(record);
        now += steps[frame];
        // Footsteps and jumps come in every frame and must be filtered out: of these twelve events
        // none is kept, so just the key and the win remain.
        GameEvents events = {event(GameEventKind::footstep, now), event(GameEventKind::jump, now)};
        if (frame == 2) events.push_back(event(GameEventKind::keyPickedUp, now));
        if (frame == 5) events.push_back(event(GameEventKind::won, now));
        // x is the frame number, so a stored position tells which frame it was taken from.
        const glm::vec3 position(static_cast<float>(frame), 1.5f, 0.0f);
        recorder.afterFrame(events, now, position, {0.0f, -1.0f, 0.0f});
    }
    const Replay& replay = recorder.replay();
    ASSERT_EQ(replay.records.size(), std::size(steps));
    EXPECT_EQ(replay.records[4].deltaTime, 2.5f);
    ASSERT_EQ(replay.events.size(), 2u);
    EXPECT_EQ(replay.events[0].kind, GameEventKind::keyPickedUp);
    EXPECT_EQ(replay.events[1].kind, GameEventKind::won);
    // Game time after each frame: 0, 0.4, 1.1, 1.15, 3.65, 3.75.
    ASSERT_EQ(replay.checkpoints.size(), 2u);
    EXPECT_EQ(replay.checkpoints[0].frame, 2u);
    EXPECT_EQ(replay.checkpoints[0].position, glm::vec3(2.0f, 1.5f, 0.0f));
    EXPECT_EQ(replay.checkpoints[1].frame, 4u);

    const Replay won = recorder.won(3.75, true, false);
    EXPECT_EQ(won.header.runSeconds, 3.75);
    EXPECT_TRUE(won.header.demoPlayed);
    EXPECT_EQ(won.header.simulationHash, 42u);
}

TEST(RunRecorder, AWonRunIsTheLastAndOnlyAPlayersNewBestIsTheBest) {
    const struct {
        const char* name;
        bool newBest;
        bool demo;
        bool assisted;
        bool best;
    } cases[] = {
        {"a new best", true, false, false, true},
        {"not a new best", false, false, false, false},
        {"the demo played in it", true, true, false, false},
        {"assisted: the boost was used", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempTree tree;
        const std::filesystem::path dir = tree.path() / "replays";
        // Plain text that does not read as a replay, so a failed reading below goes with the old
        // file being left alone.
        tree.write("replays/best.replay", "the old best");
        RunRecorder recorder;
        InputRecord record;
        record.deltaTime = 0.25f;
        recorder.takeRecord(record);
        std::ostringstream messages;
        const Replay run = recorder.won(61.5, c.demo, c.assisted);
        // saveBestRun is not told whether the time is a new best: the caller decides that, while
        // the function itself turns down a run with the demo or assistance by returning false.
        if (c.newBest) {
            EXPECT_EQ(saveBestRun(dir, run, messages), c.best);
        }
        saveLastRun(dir, run, messages);
        // Turning a run down as the best is no failure and prints nothing.
        EXPECT_EQ(messages.str(), "");
        const ReplayReading last = readReplayFile(dir / lastReplayName);
        ASSERT_TRUE(last.replay) << last.error;
        EXPECT_EQ(last.replay->header.runSeconds, 61.5);
        EXPECT_EQ(last.replay->header.demoPlayed, c.demo);
        EXPECT_EQ(last.replay->header.assisted, c.assisted) << "the file marks it";
        const ReplayReading best = readReplayFile(dir / bestReplayName);
        EXPECT_EQ(best.replay.has_value(), c.best) << best.error;
        if (!c.best) {
            EXPECT_EQ(testing::readFile(dir / bestReplayName), "the old best");
        }
        EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(dir / lastReplayName)));
    }
}

// The best run's file is written before the best time: when it cannot be,
// records.ini keeps the old best time and splits, and the win is no new best.
TEST(RunRecorder, ABestRunThatCannotBeWrittenLeavesTheOldBestTime) {
    const std::string before = "[records]\nbest_time = 60.000\n"
                               "best_splits = 12.000 24.000 36.000 48.000 48.000 60.000\n";
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "replays writable" : "replays a plain file");
        const testing::TempTree tree;
        tree.write(recordsFileName, before);
        // A plain file where the directory should be leaves no place to write the replay.
        if (!writable) tree.write("replays", "not a directory");
        RunRecorder recorder;
        GameSession session;
        std::ostringstream messages;
        session.setRecordsDirectory(tree.path(), messages);
        GameEvents events;
        // The clock goes from 0 to 50, so the win takes 50 s and beats the stored 60.
        for (const double now : {0.0, 50.0}) {
            session.sampleClock(now);
            InputRecord record;
            session.take(record, events);
            recorder.takeRecord(record);
        }
        events.push_back(event(GameEventKind::won, 50.0));
        // The session hands over the run's time and learns from the result whether the replay was
        // saved. On false it keeps best at 60 and newBest false, even though 50 is faster.
        session.afterUpdate(events, messages, [&](double seconds) {
            return saveBestRun(tree.path() / "replays", recorder.won(seconds, false, false), messages);
        });
        ASSERT_TRUE(session.win());
        const std::string kept = testing::readFile(tree.path() / recordsFileName);
        if (!writable) {
            EXPECT_EQ(kept, before);
            EXPECT_FALSE(session.win()->newBest);
            EXPECT_EQ(session.win()->best, 60.0f);
            const std::string line = messages.str();
            // rfind from position 0 can match just at the start, so this checks a prefix.
            EXPECT_EQ(line.rfind("Replay: cannot write ", 0), 0u) << line;
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
            continue;
        }
        EXPECT_EQ(messages.str(), "");
        EXPECT_TRUE(session.win()->newBest);
        EXPECT_EQ(loadRecords(tree.path(), messages).bestTime, 50.0f);
        const ReplayReading best = readReplayFile(tree.path() / "replays" / bestReplayName);
        ASSERT_TRUE(best.replay) << best.error;
        EXPECT_EQ(best.replay->header.runSeconds, 50.0);
    }
}

TEST(RunRecorder, StaleTemporaryFilesGoAtTheNextStartAndNothingElse) {
    const testing::TempTree tree;
    // Cleaning must not go by the .tmp ending alone: notes.tmp shares it and stays.
    tree.write("replays/last.replay.tmp", "half a run");
    tree.write("replays/best.replay.tmp", "half a run");
    tree.write("replays/best.replay", "kept");
    tree.write("replays/notes.tmp", "not ours");
    removeStaleReplayFiles(tree.path() / "replays");
    EXPECT_FALSE(std::filesystem::exists(tree.path() / "replays/last.replay.tmp"));
    EXPECT_FALSE(std::filesystem::exists(tree.path() / "replays/best.replay.tmp"));
    EXPECT_TRUE(std::filesystem::exists(tree.path() / "replays/best.replay"));
    EXPECT_TRUE(std::filesystem::exists(tree.path() / "replays/notes.tmp"));
    // A missing directory is no error.
    removeStaleReplayFiles(tree.path() / "none");
}

} // namespace
} // namespace vantreval
