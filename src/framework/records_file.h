#pragma once
// The player's records ("records.ini" in the user's data directory): the best
// time in which the level was won and that run's split times. A missing file means no records yet;
// a damaged one is reported on one line and replaced by an empty one. Writes go to a temporary file
// that is then renamed over the old one, so a crash leaves either the old file or the new one,
// never half of one. A damaged split list alone is reported and dropped: the best time stays.
// Each maze keeps a file of its own. The original maze's names no maze, as
// before there were others; another maze's names its key ("maze = g2-small-..."),
// so a file that found its way into another maze's place is foreign: it is
// reported on one line and replaced as a damaged one is.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

namespace vantreval {

inline constexpr const char* recordsFileName = "records.ini";

struct Records {
    std::optional<float> bestTime; // seconds of play from the start to the win
    // The best run's split times in the order it took them, the last one the
    // win: empty when none are kept. Only ever written with the best time.
    std::vector<float> bestSplits{};
};

// Reads `directory`/records.ini, the records of the maze keyed `maze` (empty:
// the original maze).
Records loadRecords(const std::filesystem::path& directory, std::ostream& messages,
                    std::string_view maze = {});

// Writes `directory`/records.ini for the maze keyed `maze`, making the
// directory when it is missing. False, with one line on `messages`, when it cannot.
bool saveRecords(const std::filesystem::path& directory, const Records& records,
                 std::ostream& messages, std::string_view maze = {});

// The records after a win in `seconds` with the run's `splits`, and whether
// that time is a new best; the splits are kept only with a new best.
struct RecordedWin {
    Records records;
    bool newBest = false;
};
RecordedWin recordWin(const Records& before, float seconds, std::vector<float> splits = {});

} // namespace vantreval
