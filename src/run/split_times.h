#pragma once
// Split times: the run's game time at each counted key, at the bridge and at
// the goal, read from the frame's events, with the difference to the best
// run's same split. Pure logic: the overlay and the won screen show its lines.
#include "run/game_events.h"
#include "level/level_facts.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantreval {

// Keys 1 to 4 in the order they were counted, then the bridge, then the goal.
inline constexpr int splitCount = level::keysToWin + 2;
inline constexpr int bridgeSplit = level::keysToWin;
inline constexpr int goalSplit = level::keysToWin + 1;
// A new split shows beside the HUD's time for this long, in game time.
inline constexpr double splitShowSeconds = 4.0;

// Ahead and behind are told apart by the sign and the word, not colour alone.
enum class SplitLead { none, ahead, behind, even };

struct SplitLine {
    std::string text; // "Key 2  1:23.45  -0:02.10 ahead"
    SplitLead lead = SplitLead::none;
};

// "Key 1" to "Key 4", "Bridge", "Goal".
std::string splitName(int index);
// Minutes, seconds and hundredths: "1:23.45".
std::string clockText(double seconds);
// The split's line; without a best split it has no difference.
SplitLine splitLine(int index, double seconds, std::optional<double> best);

class SplitTimes {
public:
    // `best`: the best run's splits; a list of another length is none.
    explicit SplitTimes(const std::vector<float>& best = {});

    // Takes the splits the frame's events mark; each split only once.
    void take(const GameEvents& events);

    // This run's split at `index`, once taken.
    std::optional<double> split(int index) const { return splits_[index]; }
    bool hasBest() const { return best_.has_value(); }
    // The run's splits as the best ones to keep: all of them, or none while
    // some are missing.
    std::vector<float> toKeep() const;

    // The split taken last, while it is shown (within splitShowSeconds of it).
    std::optional<SplitLine> shown(double gameSeconds) const;
    // Every split taken, in order, with the best one beside it: for the won screen.
    std::vector<SplitLine> wonLines() const;

private:
    std::optional<std::array<double, splitCount>> best_;
    std::array<std::optional<double>, splitCount> splits_{};
    int latest_ = -1;
};

} // namespace vantreval
