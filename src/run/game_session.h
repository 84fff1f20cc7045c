#pragma once
// The run as the player lives it, without a window or GL: the clock, the
// pause (the player's and the one a lost focus makes), the win with its time
// and delay, the best time, and whether the game should end.
#include "run/game_clock.h"
#include "run/game_events.h"
#include "run/input_record.h"
#include "run/split_times.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <iostream>
#include <optional>
#include <string>

namespace vantreval {

class GameSession {
public:
    // Where the best time is kept; none: it is not kept. The best splits
    // kept there are the ones this run's splits are measured against.
    // `maze`: the key of the maze they are of (empty: the original maze).
    void setRecordsDirectory(std::filesystem::path directory, std::ostream& messages = std::cout,
                             std::string maze = {});

    // The real part of the coming frame: the source's clock reading.
    void sampleClock(double now) { clock_.sample(now); }
    // Time away with nothing drawn (a minimised window): no game time passes.
    void skipTime(double now) { clock_.skipTo(now); }

    // Carries out the record's pause and focus commands (appending paused and
    // resumed to `events`), drops what would move the world while paused (also
    // in the record that resumes: the cursor was the player's), settles the
    // clock's game step and gives it to the record. A replayed record keeps
    // its own step, and the clock takes it.
    void take(InputRecord& record, GameEvents& events, bool replayed = false);

    // Reacts to what the frame's update did: a win takes its game time and
    // the best time (never a run the demo played a part in, nor an assisted one). After the win
    // the delay runs on game time; once over, prints its line and finishes.
    // The splits the events mark are taken here. At a new best,
    // `writeBestRun` (given the win's seconds) writes the best run's file
    // first; when it fails, the old best time stays with the old best run.
    using BestRunWriter = std::function<bool(double seconds)>;
    void afterUpdate(const GameEvents& events, std::ostream& messages,
                     const BestRunWriter& writeBestRun = {});

    const GameClock& clock() const { return clock_; }
    bool paused() const { return paused_; }
    bool finished() const { return finished_; }
    // The demo steered some frame of this run.
    bool demoPlayed() const { return demoPlayed_; }
    // The adventurer moved with help in some frame of this run (the boost):
    // it wins as any run but keeps no best time, best run or splits.
    void markAssisted() { assisted_ = true; }
    bool assisted() const { return assisted_; }
    // The best time the records directory held when it was set.
    std::optional<float> bestTimeAtStart() const { return bestAtStart_; }
    const SplitTimes& splits() const { return splits_; }

    struct WinFigures {
        double seconds = 0.0; // game time from the first frame to the win
        std::optional<float> best;
        bool newBest = false;
        double delayLeft = 0.0; // game seconds until the game ends
        bool demoPlayed = false; // kept out of the records, and why
        bool assisted = false;
    };
    // Once won.
    std::optional<WinFigures> win() const;

private:
    void setPaused(bool paused, GameEvents& events);
    void recordWinTime(std::ostream& messages, const BestRunWriter& writeBestRun);

    GameClock clock_;
    bool paused_ = false;
    bool pausedByFocus_ = false; // the focus back resumes it
    bool demoPlayed_ = false;
    bool assisted_ = false;
    std::optional<double> wonAt_; // game seconds
    std::optional<float> best_;
    std::optional<float> bestAtStart_;
    bool newBest_ = false;
    bool finished_ = false;
    SplitTimes splits_;
    std::optional<std::filesystem::path> recordsDirectory_;
    std::string maze_;
};

} // namespace vantreval
