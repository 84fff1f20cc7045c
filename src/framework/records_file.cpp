#include "framework/records_file.h"

#include "framework/atomic_file.h"
#include "framework/checked_settings.h"
#include "framework/settings_file.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace vantreval {
namespace {

const char* const recordsSection = "records";
const char* const bestTimeKey = "best_time";

// A time the game could have taken: a finite, positive number of seconds.
std::optional<float> parseSeconds(const std::string& text) {
    const std::optional<double> value = parseSettingNumber(text);
    if (!value || *value <= 0.0 || *value > 1e9) return std::nullopt;
    return static_cast<float>(*value);
}

std::string recordsText(const Records& records) {
    std::string text = "; Vantreval's records, kept by the game.\n[records]\n";
    if (records.bestTime)
        text += std::string(bestTimeKey) + " = " +
                formatSettingFixed(static_cast<double>(*records.bestTime), 3) + "\n";
    return text;
}

} // namespace

Records loadRecords(const std::filesystem::path& directory, std::ostream& messages) {
    const std::filesystem::path path = directory / recordsFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        messages << "Records: cannot read " << path.string() << "; starting without records."
                 << std::endl;
        return {};
    }
    const SettingsFile file = SettingsFile::fromText(contents.str());
    Records records;
    bool damaged = file.parseError() != 0;
    const std::string best = file.getString(recordsSection, bestTimeKey, "");
    if (!damaged && !best.empty()) {
        records.bestTime = parseSeconds(best);
        damaged = !records.bestTime;
    }
    if (damaged) {
        messages << "Records: " << path.string() << " is damaged; it is replaced by an empty one."
                 << std::endl;
        records = {};
        saveRecords(directory, records, messages);
    }
    return records;
}

bool saveRecords(const std::filesystem::path& directory, const Records& records,
                 std::ostream& messages) {
    return writeFileAtomically(directory / recordsFileName, recordsText(records), "Records",
                               messages);
}

RecordedWin recordWin(const Records& before, float seconds) {
    RecordedWin result{before, false};
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return result;
    if (!before.bestTime || seconds < *before.bestTime) {
        result.records.bestTime = seconds;
        result.newBest = true;
    }
    return result;
}

} // namespace vantreval
