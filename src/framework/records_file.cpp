/*
 * Keeps a best time and its splits as a small INI text, written whole through the atomic writer
 * and read back through the bounded file reader and the settings parser. No state is held between
 * calls: a Records value passes from loadRecords through recordWin to saveRecords, and recordWin
 * itself writes nothing. Loading can write, though, since a damaged file or one of another maze is
 * overwritten at once with an empty one.
 */
#include "framework/records_file.h"

#include "framework/atomic_file.h"
#include "framework/checked_settings.h"
#include "framework/regular_file.h"
#include "framework/settings_file.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vantreval {
namespace {

const char* const recordsSection = "records";
const char* const bestTimeKey = "best_time";
const char* const bestSplitsKey = "best_splits";
const char* const mazeKeyName = "maze";

// A time the game could have taken: a finite, positive number of seconds.
std::optional<float> parseSeconds(const std::string& text) {
    const std::optional<double> value = parseSettingNumber(text);
    // The range is checked on the double, before it is narrowed, so a huge number is refused
    // instead of becoming an infinite float.
    if (!value || *value <= 0.0 || *value > 1e9) return std::nullopt;
    return static_cast<float>(*value);
}

// Split times separated by spaces, each a time the game could have taken, in
// order, the last one the best time itself (as written, to the millisecond).
std::optional<std::vector<float>> parseSplits(const std::string& text, float bestTime) {
    std::vector<float> splits;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const std::optional<float> seconds = parseSeconds(word);
        // Equal neighbours pass and a falling one fails: for a best time of 83.417, "20.100 51.250
        // 83.417" is taken and "51.250 20.100 83.417" is not. One bad word rejects the whole list.
        if (!seconds || (!splits.empty() && *seconds < splits.back())) return std::nullopt;
        splits.push_back(*seconds);
    }
    if (splits.empty() || std::fabs(splits.back() - bestTime) > 0.001f) return std::nullopt;
    return splits;
}

std::string recordsText(const Records& records, std::string_view maze) {
    std::string text = "; Vantreval's records, kept by the game.\n[records]\n";
    // With an empty key no maze line is written, and loadRecords reads the absent line back as an
    // empty name, which matches.
    if (!maze.empty()) text += std::string(mazeKeyName) + " = " + std::string(maze) + "\n";
    if (records.bestTime) {
        text += std::string(bestTimeKey) + " = " +
                formatSettingFixed(static_cast<double>(*records.bestTime), 3) + "\n";
        if (!records.bestSplits.empty()) {
            text += bestSplitsKey;
            text += " =";
            for (const float split : records.bestSplits)
                text += " " + formatSettingFixed(static_cast<double>(split), 3);
            text += "\n";
        }
    }
    return text;
}

} // namespace

Records loadRecords(const std::filesystem::path& directory, std::ostream& messages,
                    std::string_view maze) {
    const std::filesystem::path path = directory / recordsFileName;
    const FileReading reading = readRegularFile(path, largestSettingsFileBytes, "a records file");
    if (reading.outcome == FileReading::Outcome::missing) return {};
    // Left as it is: it may be the player's and not ours to replace.
    if (!reading.read()) {
        messages << "Records: " << path.string() << " " << reading.problem
                 << "; starting without records." << std::endl;
        return {};
    }
    const SettingsFile file = SettingsFile::fromText(reading.bytes);
    Records records;
    // Even one bad line counts as damage here, where a settings file would keep its other values.
    // An absent best time is no damage, just no record yet.
    bool damaged = file.parseError() != 0;
    const std::string best = file.getString(recordsSection, bestTimeKey, "");
    if (!damaged && !best.empty()) {
        records.bestTime = parseSeconds(best);
        damaged = !records.bestTime;
    }
    const std::string named = file.getString(recordsSection, mazeKeyName, "");
    const bool foreign = !damaged && named != maze;
    if (damaged || foreign) {
        messages << "Records: " << path.string()
                 << (foreign ? " belongs to another maze (" + (named.empty() ? "original" : named) +
                                   ")"
                             : std::string(" is damaged"))
                 << "; it is replaced by an empty one." << std::endl;
        // A foreign file's best time has already been parsed into records by now, so it must be
        // cleared before it is saved and returned. The caller gets empty records whether or not
        // the save succeeds.
        records = {};
        saveRecords(directory, records, messages, maze);
        return records;
    }
    const std::string splits = file.getString(recordsSection, bestSplitsKey, "");
    if (records.bestTime && !splits.empty()) {
        if (auto parsed = parseSplits(splits, *records.bestTime))
            records.bestSplits = std::move(*parsed);
        else
            messages << "Records: the best split times in " << path.string()
                     << " are damaged; the best time stays, without them." << std::endl;
    }
    return records;
}

bool saveRecords(const std::filesystem::path& directory, const Records& records,
                 std::ostream& messages, std::string_view maze) {
    return writeFileAtomically(directory / recordsFileName, recordsText(records, maze), "Records",
                               messages);
}

RecordedWin recordWin(const Records& before, float seconds, std::vector<float> splits) {
    RecordedWin result{before, false};
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negative times.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return result;
    // A tie keeps the old run: 83.5 against 83.5 is no new best. A new best replaces the old
    // splits even with an empty list, because they end at the old time.
    if (!before.bestTime || seconds < *before.bestTime) {
        result.records.bestTime = seconds;
        result.records.bestSplits = std::move(splits);
        result.newBest = true;
    }
    return result;
}

} // namespace vantreval
