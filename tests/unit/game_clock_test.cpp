// The game's one clock and the timers that read it: frames with pauses and a
// minimised window, from the records the game takes to game seconds, the
// frame's step and the win delay.
#include "app/game/frame_source.h"
#include "run/game_rules.h"
#include "run/game_session.h"
#include "app/game/overlay_timers.h"
#include "framework/records_file.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace vantreval {
namespace {

enum class Happens { nothing, pause, resume, focusLost, focusBack, minimisedUntil, win };

struct Frame {
    double now;         // the source's clock when the record is taken
    Happens happens;    // in that record (or before it, for the minimised window)
    float step;         // the record's time step after the session took it
    double gameSeconds; // the clock's game seconds then
    bool paused;
    double winDelayLeft; // -1: not won
    bool finished;
};

TEST(GameClock, PausesAndTimeAwayStopGameTimeAndEveryTimerThatReadsIt) {
    using H = Happens;
    // The first record starts the clock; each later one steps it by the last
    // frame's duration unless the game was paused in it or becomes paused.
    const std::vector<Frame> frames = {
        {10.0, H::nothing, 0.0f, 0.0, false, -1, false},
        {10.5, H::nothing, 0.5f, 0.5, false, -1, false},
        {11.0, H::pause, 0.0f, 0.5, true, -1, false},   // the frame that pauses stands
        {31.0, H::nothing, 0.0f, 0.5, true, -1, false}, // 20 s paused: nothing
        {31.5, H::resume, 0.0f, 0.5, false, -1, false}, // the frame that resumes too
        {32.0, H::nothing, 0.5f, 1.0, false, -1, false},
        {32.25, H::minimisedUntil, 0.25f, 1.25, false, -1, false}, // away from 32.25 to 90
        {90.5, H::nothing, 0.5f, 1.75, false, -1, false},          // only the frame after
        {91.0, H::focusLost, 0.0f, 1.75, true, -1, false},
        {92.0, H::focusBack, 0.0f, 1.75, false, -1, false},
        {93.0, H::win, 1.0f, 2.75, false, 15.0, false},
        {100.0, H::nothing, 7.0f, 9.75, false, 8.0, false},
        {101.0, H::pause, 0.0f, 9.75, true, 8.0, false},
        {500.0, H::resume, 0.0f, 9.75, false, 8.0, false}, // the delay waited
        {507.0, H::nothing, 7.0f, 16.75, false, 1.0, false},
        {508.0, H::nothing, 1.0f, 17.75, false, 0.0, true},
    };
    GameSession session;
    std::ostringstream messages;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        SCOPED_TRACE(i);
        GameEvents events;
        InputRecord record;
        if (f.happens == H::minimisedUntil) {
            session.sampleClock(f.now);
            session.take(record, events);
            session.skipTime(90.0);
        } else {
            session.sampleClock(f.now);
            if (f.happens == H::pause || f.happens == H::resume)
                record.commands = {GameCommand::togglePause};
            if (f.happens == H::focusLost) record.commands = {GameCommand::focusLost};
            if (f.happens == H::focusBack) record.commands = {GameCommand::focusRegained};
            session.take(record, events);
        }
        if (f.happens == H::win) events.push_back({GameEventKind::won});
        session.afterUpdate(events, messages);
        EXPECT_EQ(record.deltaTime, f.step);
        EXPECT_EQ(session.clock().gameDelta, f.step);
        EXPECT_DOUBLE_EQ(session.clock().gameSeconds, f.gameSeconds);
        EXPECT_EQ(session.paused(), f.paused);
        const auto win = session.win();
        EXPECT_EQ(win.has_value(), f.winDelayLeft >= 0.0);
        if (win) {
            EXPECT_DOUBLE_EQ(win->seconds, 2.75) << "the win's time is the game's time then";
            EXPECT_DOUBLE_EQ(win->delayLeft, f.winDelayLeft);
        }
        EXPECT_EQ(session.finished(), f.finished);
    }
    EXPECT_EQ(messages.str(), "5 seconds have passed!\n");
    EXPECT_NEAR(session.clock().realSeconds, 498.0, 1e-9) << "real time counts everything";
}

// Hours into a session the source's clock still tells one frame from the
// next: the step the session hands the record keeps to a microsecond of the
// timer's, and so does real time. (A clock read in single precision steps
// 15.6 to 17.6 ms at 60 fps after 8 hours.) Game seconds are the sum of the
// steps handed out, to the bit, as a replay of the run adds them up.
struct LongPlay {
    double startHours;
    double framesPerSecond;
};

TEST(GameClock, StepsStayTrueAfterHoursOfPlay) {
    const std::vector<LongPlay> cases = {
        {8.0, 60.0}, {8.0, 144.0}, {8.0, 30.0}, {24.0, 60.0}, {24.0, 144.0}, {24.0, 240.0},
    };
    constexpr int frames = 600;
    for (const LongPlay& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startHours << " h at " << c.framesPerSecond << " fps");
        ScriptedSource source;
        const double start = c.startHours * 3600.0;
        const double trueStep = 1.0 / c.framesPerSecond;
        GameSession session;
        std::ostringstream messages;
        double worst = 0.0;
        double handedOut = 0.0;
        for (int frame = 0; frame < frames; ++frame) {
            // The window's timer: whatever the frame's start reads, exactly.
            source.time = start + frame * trueStep;
            session.sampleClock(source.now());
            GameEvents events;
            InputRecord record = source.takeInput(session.clock());
            session.take(record, events);
            session.afterUpdate(events, messages);
            if (frame > 0) worst = std::max(worst, std::abs(record.deltaTime - trueStep));
            handedOut += record.deltaTime;
        }
        EXPECT_LT(worst, 1e-6);
        EXPECT_EQ(session.clock().gameSeconds, handedOut);
        EXPECT_NEAR(session.clock().realSeconds, (frames - 1) * trueStep, 1e-6);
    }
}

// The overlay's timers on the same clock: the hint and the controls' showing
// at the start stop with game time, the notice runs on real time (it is read
// while paused), walking ends the controls' showing, F4 brings them back.
struct TimerFrame {
    double now;
    Happens happens;
    bool walking;
    bool hint, controls, notice, options;
};

TEST(GameClock, OverlayTimersReadGameTimeAndTheNoticeRealTime) {
    using H = Happens;
    const std::vector<TimerFrame> frames = {
        {0.0, H::nothing, false, true, true, true, false}, // notice shown at 0 for 2 s
        // Paused: the start's controls wait behind the pause panel.
        {1.0, H::pause, false, true, false, true, false},
        {30.0, H::nothing, false, true, false, false,
         false}, // paused: the notice ran out, the rest waits
        {31.0, H::resume, false, true, true, false, false},
        {38.0, H::nothing, false, true, true, false, false},  // 7.0 s of play
        {39.5, H::nothing, false, true, false, false, false}, // 8.5 s: the controls go
        {40.0, H::minimisedUntil, false, true, false, false, false},
        {200.0, H::nothing, false, true, false, false, false},  // 9.5 s: away time does not count
        {200.5, H::nothing, false, false, false, false, false}, // 10.0 s: the hint goes
    };
    GameSession session;
    OverlayTimers timers;
    timers.showNotice("Saved", 0.0, 2.0f);
    std::ostringstream messages;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const TimerFrame& f = frames[i];
        SCOPED_TRACE(i);
        GameEvents events;
        InputRecord record;
        session.sampleClock(f.now);
        if (f.happens == H::pause || f.happens == H::resume)
            record.commands = {GameCommand::togglePause};
        session.take(record, events);
        if (f.happens == H::minimisedUntil) session.skipTime(199.5);
        timers.take(record.commands, f.walking, true);
        timers.advance(session.clock(), session.paused());
        session.afterUpdate(events, messages);
        EXPECT_EQ(hintShown(session.clock()), f.hint);
        EXPECT_EQ(timers.controlsShown(), f.controls);
        EXPECT_EQ(!timers.notice().empty(), f.notice);
        EXPECT_EQ(timers.optionsOpen(), f.options);
    }
}

TEST(GameClock, WalkingEndsTheStartsControlsAndTheOptionsOnlyShowWhilePaused) {
    GameClock clock;
    clock.sample(0.0);
    OverlayTimers timers;
    EXPECT_TRUE(timers.controlsShown());
    timers.take({}, true, true);
    EXPECT_FALSE(timers.controlsShown()) << "the first move ends the showing at the start";
    timers.take({GameCommand::showControls}, false, true);
    EXPECT_TRUE(timers.controlsShown()) << "asked for again";
    timers.take({GameCommand::openOptions}, false, true);
    EXPECT_TRUE(timers.optionsOpened());
    EXPECT_FALSE(timers.controlsShown()) << "the options take the middle of the window";
    timers.advance(clock, true);
    EXPECT_TRUE(timers.optionsOpen());
    timers.advance(clock, false);
    EXPECT_FALSE(timers.optionsOpen()) << "the options close once the game runs again";
    timers.take({GameCommand::openOptions}, false, false);
    EXPECT_FALSE(timers.optionsOpen()) << "no options to open";
}

TEST(GameClock, PausingAndResumingAreEventsAndNothingMovesAroundThem) {
    GameSession session;
    GameEvents events;
    InputRecord walking;
    walking.move = {0.0f, 1.0f};
    walking.movementHeld = true;
    walking.turn = {5.0, 1.0};
    walking.zoom = 1.0;
    walking.jump = true;

    session.sampleClock(0.0);
    InputRecord pausing = walking;
    pausing.commands = {GameCommand::togglePause};
    session.take(pausing, events);
    InputRecord resuming = walking;
    resuming.commands = {GameCommand::togglePause};
    session.sampleClock(1.0);
    session.take(resuming, events);
    for (const InputRecord& r : {pausing, resuming}) {
        EXPECT_FALSE(r.walking());
        EXPECT_FALSE(r.jump);
        EXPECT_EQ(r.turn, glm::dvec2(0.0));
        EXPECT_EQ(r.zoom, 0.0);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, GameEventKind::paused);
    EXPECT_EQ(events[1].kind, GameEventKind::resumed);
}

TEST(GameClock, TheDemosWinIsNeverThePlayersBestTime) {
    testing::TempTree tree;
    const std::filesystem::path dir = tree.path();
    for (const bool demo : {true, false}) {
        GameSession session;
        session.setRecordsDirectory(dir);
        GameEvents events;
        std::ostringstream messages;
        for (double now : {0.0, 40.0}) {
            session.sampleClock(now);
            InputRecord record;
            record.demo = demo && now == 0.0; // the demo steered only the first frame
            session.take(record, events);
        }
        events.push_back({GameEventKind::won});
        session.afterUpdate(events, messages);
        const Records kept = loadRecords(dir, messages);
        if (demo) {
            EXPECT_FALSE(kept.bestTime) << "a run the demo played in is not the player's";
            EXPECT_FALSE(session.win()->newBest);
        } else {
            EXPECT_EQ(kept.bestTime, 40.0f);
            EXPECT_TRUE(session.win()->newBest);
        }
    }
}

} // namespace
} // namespace vantreval
