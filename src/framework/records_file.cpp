/*
 * Keeps the best winning time across runs in a small INI text. loadRecords parses that text with
 * SettingsFile, recordWin works out the new value after a win without touching the disk, and
 * saveRecords writes a value out. The result of recordWin therefore lasts only if the caller
 * passes it to saveRecords. No state is held between calls.
 */
#include "framework/records_file.h"

#include "framework/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // The number has to reach the end of the text. If best_time is given twice, SettingsFile joins
    // the values with a line feed, strtod stops there, and 61.2 followed by 58.9 is refused
    // instead of read as 61.2.
    if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
    if (!std::isfinite(value) || value <= 0.0 || value > 1e9) return std::nullopt;
    return static_cast<float>(value);
}

std::string recordsText(const Records& records) {
    std::string text = "; Vantreval's records, kept by the game.\n[records]\n";
    if (records.bestTime) {
        char line[64];
        // Milliseconds are kept: 61.23456 is written as "best_time = 61.235".
        std::snprintf(line, sizeof line, "%s = %.3f\n", bestTimeKey,
                      static_cast<double>(*records.bestTime));
        text += line;
    }
    return text;
}

// The whole text to `path`, flushed to the disk before it returns true.
bool writeWholeFile(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, or be interrupted by a signal before it takes any;
        // the loop resumes at the first byte not yet written.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The data has to reach the disk before saveRecords renames the file, or a crash could leave
    // the final name on incomplete contents.
    const bool synced = written == text.size() && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write or fsync.
    return ::close(fd) == 0 && synced;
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
    // A file without best_time is intact and means no record, so only a non-empty value that
    // parseSeconds refuses counts as damage here.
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
    const std::filesystem::path path = directory / recordsFileName;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    std::filesystem::path temporary = path;
    // The temporary file sits beside the real one because rename cannot move a file across file
    // systems.
    temporary += ".tmp";
    if (error || !writeWholeFile(temporary, recordsText(records)) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = error ? error.value() : errno;
        messages << "Records: cannot write " << path.string() << ": " << std::strerror(cause)
                 << std::endl;
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

RecordedWin recordWin(const Records& before, float seconds) {
    RecordedWin result{before, false};
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return result;
    // Only a strictly smaller time wins: against a record of 61.235, another 61.235 leaves newBest
    // false.
    if (!before.bestTime || seconds < *before.bestTime) {
        result.records.bestTime = seconds;
        result.newBest = true;
    }
    return result;
}

} // namespace vantreval
