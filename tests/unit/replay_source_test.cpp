// Playback through the frame source, without a window: the records in order
// with their own steps, checkpoints compared as the frames go, Escape, the
// end of the records and the verdict.
#include "app/game/replay_source.h"
#include "framework/crash_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

bool quits(const InputRecord& record) {
    return std::find(record.commands.begin(), record.commands.end(), GameCommand::quit) !=
           record.commands.end();
}

// Five frames of 0.1 s walking forward; checkpoints after frames 1 and 3;
// won at 0.4 s.
Replay fiveFrames(std::string version = std::string(gameVersion())) {
    Replay replay;
    replay.header.gameVersion = std::move(version);
    for (int i = 0; i < 5; ++i) {
        InputRecord r;
        // The first step is zero, so the five steps add up to 0 + 4 × 0.1 = 0.4 s, the time set as
        // runSeconds below.
        r.deltaTime = i == 0 ? 0.0f : 0.1f;
        r.move = {0.0f, 1.0f};
        replay.records.push_back(r);
    }
    // Each checkpoint holds a frame counted from 0, then the position and the velocity after it.
    replay.checkpoints = {{1, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}},
                          {3, {1.0f, 2.0f, 4.0f}, {0.0f, -1.0f, 0.0f}}};
    replay.header.runSeconds = 0.4;
    return replay;
}

struct Playback {
    explicit Playback(std::string version = std::string(gameVersion()))
        : source{fiveFrames(std::move(version)), devices, [this] { return player; }, messages} {}
    // The callback reads player through this, so a test sets player before next() and the source
    // sees it; moving a Playback would leave the callback pointing at the old object. Members are
    // built in this order, so source must stay below the three it draws on.
    ScriptedSource devices;
    ReplaySource::PlayerState player;
    std::ostringstream messages;
    ReplaySource source;
    GameClock clock;
    InputRecord next() { return source.takeInput(clock); }
};

TEST(ReplaySource, PlaysTheRecordsInOrderThenIdlesToTheUsualEnd) {
    Playback p;
    EXPECT_TRUE(p.source.replaysRecords());
    const Replay replay = fiveFrames();
    for (std::size_t frame = 0; frame < replay.records.size(); ++frame) {
        // A checkpoint is compared when the following record is taken: the state left by frame 1
        // has to be in place before the call for frame 2.
        if (frame == 2) p.player = {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}};  // after frame 1
        if (frame == 4) p.player = {{1.0f, 2.0f, 4.0f}, {0.0f, -1.0f, 0.0f}}; // after frame 3
        const InputRecord record = p.next();
        EXPECT_EQ(record.deltaTime, replay.records[frame].deltaTime) << frame;
        EXPECT_EQ(record.move, replay.records[frame].move) << frame;
        EXPECT_FALSE(quits(record)) << frame;
    }
    // Spent and won at the recorded time: nothing held, the real clock's step.
    p.player.wonAt = 0.4;
    p.clock.realDelta = 0.02f;
    const InputRecord idle = p.next();
    EXPECT_FALSE(quits(idle));
    EXPECT_EQ(idle.move, glm::vec2(0.0f));
    EXPECT_EQ(idle.deltaTime, 0.02f);
    EXPECT_EQ(p.source.finish(0.4), 0);
    EXPECT_EQ(p.messages.str(), "Replay: won in 0:00.40 (0.400000 s of game time)\n");
}

TEST(ReplaySource, ADifferentPlayerOrEndStopsWithTheFrameAndStatusOne) {
    {
        SCOPED_TRACE("a checkpoint's velocity differs");
        Playback p;
        p.next();
        p.next();
        // Only the sign of a zero differs from the checkpoint, and == on floats would call the two
        // equal; the source still has to stop.
        p.player = {{1.0f, 2.0f, 3.0f}, {0.0f, -0.0f, 0.0f}}; // -0 is not 0
        EXPECT_TRUE(quits(p.next()));
        EXPECT_TRUE(quits(p.next())) << "stays stopped";
        EXPECT_EQ(p.source.finish(std::nullopt), 1);
        EXPECT_EQ(p.messages.str(), "The replay diverges at frame 1\n");
    }
    {
        SCOPED_TRACE("every checkpoint matched, but no win, recorded by another version");
        Playback p("0.9.0");
        for (int frame = 0; frame < 5; ++frame) {
            if (frame == 2) p.player = {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}};
            if (frame == 4) p.player = {{1.0f, 2.0f, 4.0f}, {0.0f, -1.0f, 0.0f}};
            p.next();
        }
        // Five records are spent and wonAt was left unset, so the sixth call quits. The message
        // names frame 4, the last one counting from 0.
        EXPECT_TRUE(quits(p.next()));
        EXPECT_EQ(p.source.finish(std::nullopt), 1);
        EXPECT_EQ(p.messages.str(), "The replay diverges at frame 4\nIt was recorded by vantreval "
                                    "0.9.0; this is vantreval " +
                                        std::string(gameVersion()) + ".\n");
    }
}

TEST(ReplaySource, EscapeQuitsAtOnceAndSaysWhereItStopped) {
    Playback p;
    p.next();
    // The pause toggle comes first to show that it is dropped when quit is among the commands.
    p.devices.input.commands = {GameCommand::togglePause, GameCommand::quit};
    const InputRecord record = p.next();
    EXPECT_EQ(record.commands, std::vector<GameCommand>{GameCommand::quit}) << "only the quit";
    // Status 0, though there was no win: stopping by hand is not a divergence. One record was
    // played before it, hence frame 1 of 5.
    EXPECT_EQ(p.source.finish(std::nullopt), 0);
    EXPECT_EQ(p.messages.str(), "Replay: stopped at frame 1 of 5\n");
}

} // namespace
} // namespace vantreval
