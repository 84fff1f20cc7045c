/*
 * Feeds hand-made game events to the split tracker and checks what comes out at three levels: the
 * tracker's own lines, a whole game session with a records file on disk, and the layout of the won
 * screen. An event carries its own game time, so nothing here waits on a real clock. The tracker
 * gathers state from event to event, which is why events go in by rising time. The session tests
 * drive that same tracker through the frame loop and then read the records file to see whether the
 * run was kept.
 */
#include "run/game_session.h"
#include "app/game/scene_content.h"
#include "run/split_times.h"
#include "framework/records_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantreval {
namespace {

GameEvent at(double seconds, GameEventKind kind, int keysCounted = 0, bool decoy = false) {
    GameEvent event;
    event.kind = kind;
    event.gameSeconds = seconds;
    event.keysCounted = keysCounted;
    event.decoy = decoy;
    return event;
}
// The label comes from `counted`, the total after this pickup, and not from how many events were
// sent; a second event with the same count adds no line.
GameEvent key(double seconds, int counted) {
    return at(seconds, GameEventKind::keyPickedUp, counted);
}

// Order of the six times: keys 1 to 4, the bridge, the goal. The fourth and fifth are equal
// because the bridge appears with the last key.
const std::vector<float> bestRun = {20.0f, 40.0f, 60.0f, 80.0f, 80.0f, 100.0f};

// The run's events, a frame at a time, and what the HUD and the won screen show.
TEST(SplitTimes, EventsAgainstTheBestRunMakeTheShownLines) {
    // Times and differences are rounded to hundredths: 42.345 against 40 shows as 0:42.35 and
    // +0:02.35. A lead of 0.004 s rounds to nothing, so it counts as even and carries no sign. In
    // the last row two best times cannot be matched to six splits, so the line has no comparison.
    const struct {
        const char* name;
        std::vector<float> best;
        GameEvents events;
        std::vector<std::string> wonLines;
    } cases[] = {
        {"no best yet: times only", {}, {key(12.5, 1)}, {"Key 1  0:12.50"}},
        {"ahead and behind",
         bestRun,
         {key(18.0, 1), key(42.345, 2)},
         {"Key 1  0:18.00  -0:02.00 ahead   best 0:20.00",
          "Key 2  0:42.35  +0:02.35 behind   best 0:40.00"}},
        {"within a hundredth is even, never a signed zero",
         bestRun,
         {key(20.004, 1)},
         {"Key 1  0:20.00   0:00.00 even   best 0:20.00"}},
        {"the decoy, other events and a repeated key are no splits",
         bestRun,
         {at(3.0, GameEventKind::keyPickedUp, 0, true), at(4.0, GameEventKind::jump),
          at(5.0, GameEventKind::goalWithoutKeys), key(21.0, 1), key(22.0, 1)},
         {"Key 1  0:21.00  +0:01.00 behind   best 0:20.00"}},
        {"the whole run, minutes shown; the bridge with the last key is one line",
         bestRun,
         {key(10.0, 1), key(30.0, 2), key(50.0, 3), key(70.0, 4),
          at(70.0, GameEventKind::bridgeAppeared), at(125.5, GameEventKind::won, 4)},
         {"Key 1  0:10.00  -0:10.00 ahead   best 0:20.00",
          "Key 2  0:30.00  -0:10.00 ahead   best 0:40.00",
          "Key 3  0:50.00  -0:10.00 ahead   best 1:00.00",
          "Key 4 and bridge  1:10.00  -0:10.00 ahead   best 1:20.00",
          "Goal  2:05.50  +0:25.50 behind   best 1:40.00"}},
        {"a bridge at another moment keeps its own line",
         {},
         {key(70.0, 4), at(70.5, GameEventKind::bridgeAppeared)},
         {"Key 4  1:10.00", "Bridge  1:10.50"}},
        {"a best list of another length is none",
         {20.0f, 40.0f},
         {key(12.5, 1)},
         {"Key 1  0:12.50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplitTimes splits(c.best);
        // Key 4 and the bridge arrive in separate calls here, so they become one line because
        // their times are equal, not because they came together.
        for (const GameEvent& event : c.events)
            splits.take({event});
        std::vector<std::string> texts;
        for (const SplitLine& line : splits.wonLines())
            texts.push_back(line.text);
        EXPECT_EQ(texts, c.wonLines);
    }
}

// The time a split shows is half open: from the moment it is taken, inclusive, to splitShowSeconds
// later, exclusive.
TEST(SplitTimes, TheLastSplitShowsBesideTheTimeForAFewSeconds) {
    SplitTimes splits(bestRun);
    EXPECT_FALSE(splits.shown(1.0));
    splits.take({key(18.0, 1)});
    EXPECT_FALSE(splits.shown(17.9)) << "not before it is taken";
    ASSERT_TRUE(splits.shown(18.0));
    // The HUD's text leaves out the "best 0:20.00" that the won screen's line ends with.
    EXPECT_EQ(splits.shown(18.0)->text, "Key 1  0:18.00  -0:02.00 ahead");
    EXPECT_EQ(splits.shown(18.0)->lead, SplitLead::ahead);
    EXPECT_TRUE(splits.shown(18.0 + splitShowSeconds - 0.01));
    EXPECT_FALSE(splits.shown(18.0 + splitShowSeconds));
    // A newer split takes the place of the older one; at 44.0 it is one second old.
    splits.take({key(43.0, 2)});
    ASSERT_TRUE(splits.shown(44.0));
    EXPECT_EQ(splits.shown(44.0)->text, "Key 2  0:43.00  +0:03.00 behind");
    EXPECT_EQ(splits.shown(44.0)->lead, SplitLead::behind);
    // Ahead and behind differ in more than colour, and in colour too.
    EXPECT_NE(scene::splitColour(SplitLead::ahead), scene::splitColour(SplitLead::behind));
}

// Four keys alone give nothing to keep. The bridge and the goal complete the list, in the same
// order as `bestRun`, with 40.0 standing twice.
TEST(SplitTimes, OnlyACompleteRunHasSplitsToKeep) {
    SplitTimes splits;
    splits.take({key(10.0, 1), key(20.0, 2), key(30.0, 3), key(40.0, 4)});
    EXPECT_TRUE(splits.toKeep().empty());
    splits.take({at(40.0, GameEventKind::bridgeAppeared), at(55.0, GameEventKind::won, 4)});
    EXPECT_EQ(splits.toKeep(), (std::vector<float>{10.0f, 20.0f, 30.0f, 40.0f, 40.0f, 55.0f}));
}

// Plays a session to `end` seconds with the events of the whole run given in
// time order; the frame that reaches an event's time carries it.
// `assistedAt`: the game time from which the boost moves the adventurer.
void play(GameSession& session, const GameEvents& run, double end, bool demo = false,
          double assistedAt = -1.0) {
    std::ostringstream messages;
    std::size_t next = 0;
    // Frames are half a second apart and `end` gets one too, so a win at exactly `end` is still
    // delivered.
    for (double now = 0.0; now <= end + 1e-9; now += 0.5) {
        if (assistedAt >= 0.0 && now >= assistedAt) session.markAssisted();
        session.sampleClock(now);
        GameEvents events;
        InputRecord record;
        record.demo = demo;
        session.take(record, events);
        // A loop and not a single test, because key 4 and the bridge share a time and must both go
        // into the same frame. `next` lives across frames, so each event is handed over once.
        while (next < run.size() && run[next].gameSeconds <= now + 1e-9)
            events.push_back(run[next++]);
        session.afterUpdate(events, messages);
    }
}

// Scale 1.0 wins at 50 s and beats the stored 60 s; scale 1.5 wins at 75 s and does not.
GameEvents wholeRun(double scale) {
    return {key(10.0 * scale, 1),
            key(20.0 * scale, 2),
            key(30.0 * scale, 3),
            key(40.0 * scale, 4),
            at(40.0 * scale, GameEventKind::bridgeAppeared),
            at(50.0 * scale, GameEventKind::won, 4)};
}

TEST(SplitTimes, BestSplitsAreKeptOnlyWithANewBestTimeOfThePlayer) {
    const testing::TempTree tree;
    const std::string before = "[records]\nbest_time = 60.000\n"
                               "best_splits = 12.000 24.000 36.000 48.000 48.000 60.000\n";
    // Each row that is not kept has one reason: no win, a slower time, the demo, or the boost. The
    // last three rows play the same run, so only the flags decide between them.
    const struct {
        const char* name;
        GameEvents run;
        double end;
        bool demo;
        bool kept;
        double assistedAt = -1.0;
    } cases[] = {
        {"quit in mid-run", {key(10.0, 1), key(20.0, 2)}, 25.0, false, false},
        {"won slower", wholeRun(1.5), 75.0, false, false},
        {"won faster by the demo", wholeRun(1.0), 50.0, true, false},
        {"won faster with the boost for a moment", wholeRun(1.0), 50.0, false, false, 49.0},
        {"won faster", wholeRun(1.0), 50.0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree is shared by all rows, so the old records are put back before each one.
        tree.write(recordsFileName, before);
        {
            // The session is destroyed at the end of this block, before the file is read, so even
            // a write in its destructor would be seen.
            GameSession session;
            std::ostringstream messages;
            session.setRecordsDirectory(tree.path(), messages);
            EXPECT_EQ(messages.str(), "");
            EXPECT_TRUE(session.splits().hasBest());
            play(session, c.run, c.end, c.demo, c.assistedAt);
            // The run that was quit has no win, so these two checks are skipped for it; the file
            // comparison below still covers it.
            if (const auto win = session.win()) {
                EXPECT_EQ(win->assisted, c.assistedAt >= 0.0);
                EXPECT_EQ(win->newBest, c.kept);
            }
        }
        const std::string after = testing::readFile(tree.path() / recordsFileName);
        if (!c.kept) {
            EXPECT_EQ(after, before);
            continue;
        }
        std::ostringstream messages;
        const Records kept = loadRecords(tree.path(), messages);
        EXPECT_EQ(kept.bestTime, 50.0f);
        EXPECT_EQ(kept.bestSplits, (std::vector<float>{10.0f, 20.0f, 30.0f, 40.0f, 40.0f, 50.0f}));
        EXPECT_EQ(messages.str(), "");
    }
}

TEST(SplitTimes, WonScreenListsTheSplitsBelowTheTimesInsideTheWindow) {
    SplitTimes splits(bestRun);
    for (const GameEvent& event : wholeRun(1.0))
        splits.take({event});
    const int width = 1920, height = 1080;
    const auto figures = scene::winFigures(width, height, 50.0f, 100.0f, true, 5.0f);
    const auto lines = scene::winSplitLines(width, height, splits.wonLines());
    // The run has six events but gives five lines, since key 4 and the bridge both come at 40 s.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(splitCount - 1)) << "key 4 and the bridge are one";
    EXPECT_EQ(figures.front().text, "Time 0:50.00 - a new best!") << "the splits' form";
    for (const auto& line : lines)
        EXPECT_TRUE(line.backed) << line.text;
    EXPECT_EQ(scene::winFigures(width, height, 33.3f, 100.0f, false, 5.0f, "assisted").front().text,
              "Time 0:33.30 - assisted, no record");
    // y grows upwards: each line must lie below the one before it, starting from the last figure,
    // and still above the window's lower edge at 0. The run leads at every split (10 against 20,
    // up to 50 against 100), so one colour fits all lines.
    float above = figures.back().y;
    for (const auto& line : lines) {
        EXPECT_LT(line.y, above) << line.text;
        EXPECT_GT(line.y, 0.0f) << line.text;
        EXPECT_EQ(line.color, scene::splitColour(SplitLead::ahead)) << line.text;
        above = line.y;
    }
}

} // namespace
} // namespace vantreval
