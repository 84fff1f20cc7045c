/*
 * Builds a crash report's text in fixed buffers and, at the next start, tells the player about it.
 * The handler writes the head, then the backtrace, then the tail, which quotes what ConsoleRing
 * kept. ConsoleRing's append and tail share one running byte count, from which both work out
 * places in the ring. tellAboutLastCrash uses strings, streams and the file system, so it belongs
 * to an ordinary start and not to a signal handler.
 */
#include "framework/crash_report.h"

#include "framework/regular_file.h"

#include <csignal>
#include <ostream>
#include <string>
#include <system_error>

namespace vantreval {
namespace {

// Year, month and day of a count of days since 1970-01-01 (proleptic
// Gregorian), without the C library's time functions, which may lock.
struct CivilDate {
    long long year;
    int month;
    int day;
};

// Years are counted from 1 March, so a leap day falls at the end and one formula gives the month
// lengths. Day 0 becomes 719468: era 4, day 135080 of it, year 369, day 306, month index 10, which
// is 1 January 1970.
CivilDate civilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year, so their calendar year is one higher.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Rounds down where plain division rounds towards zero. One second before 1970 gives day -1 and
// second 86399, so 23:59:59, not a negative time.
long long floorDivide(long long value, long long divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

std::string_view gameVersion() {
    return VANTREVAL_VERSION;
}

void FixedText::text(std::string_view text) {
    // size_ never passes capacity_, so this cannot wrap below zero.
    const std::size_t room = capacity_ - size_;
    const std::size_t count = text.size() < room ? text.size() : room;
    for (std::size_t i = 0; i < count; ++i)
        buffer_[size_ + i] = text[i];
    size_ += count;
}

void FixedText::number(long long value) {
    padded(value, 1);
}

void FixedText::padded(long long value, int digits) {
    char reversed[24];
    int count = 0;
    // Negated digit by digit so that the smallest value does not overflow.
    const bool negative = value < 0;
    do {
        const long long digit = value % 10;
        reversed[count++] = static_cast<char>('0' + (negative ? -digit : digit));
        value /= 10;
    } while (value != 0);
    // The sign is not counted in digits. A long long has at most 19 digits and padding stops at
    // 20, so the 24 bytes are enough whatever digits asks for.
    while (count < digits && count < 20)
        reversed[count++] = '0';
    if (negative) text("-");
    while (count > 0)
        text({&reversed[--count], 1});
}

void FixedText::hex(std::uintptr_t value) {
    char reversed[2 * sizeof value];
    int count = 0;
    do {
        reversed[count++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    text("0x");
    while (count > 0)
        text({&reversed[--count], 1});
}

void crashFileName(FixedText& out, std::time_t time, long utcOffset) {
    const long long local = static_cast<long long>(time) + utcOffset;
    const long long days = floorDivide(local, 86400);
    const long long seconds = local - days * 86400;
    const CivilDate date = civilFromDays(days);
    out.text("crash-");
    out.padded(date.year, 4);
    out.padded(date.month, 2);
    out.padded(date.day, 2);
    out.text("-");
    out.padded(seconds / 3600, 2);
    out.padded(seconds / 60 % 60, 2);
    out.padded(seconds % 60, 2);
    out.text(".txt");
}

std::string_view signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void ConsoleRing::append(std::string_view text) {
    // The count runs on past the capacity and the remainder gives the place: byte 16390 goes to
    // place 6.
    const std::size_t first = written_.fetch_add(text.size(), std::memory_order_relaxed);
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes_[(first + i) % capacity] = text[i];
}

// For "a\nb\nc\n" and two lines, the walk skips the final newline, passes the one before "c" and
// stops after the one before "b", giving "b\nc\n".
ConsoleRing::Tail ConsoleRing::tail(int lines) const {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    const std::size_t oldest = written > capacity ? written - capacity : 0;
    const auto at = [this](std::size_t position) { return bytes_[position % capacity]; };
    // Walk back from the end to the newline before the wanted lines; a final
    // newline ends the last line rather than starting an empty one.
    std::size_t start = written;
    if (start > oldest && at(start - 1) == '\n') --start;
    int found = 0;
    while (start > oldest && lines > 0) {
        if (at(start - 1) == '\n' && ++found == lines) break;
        --start;
    }
    // Reached the ring's oldest byte: when older bytes were overwritten, the
    // line there is cut, so it starts after its newline.
    if (start == oldest && found < lines && oldest > 0) {
        // Without a newline in the whole ring this reaches the end and the tail is empty.
        while (start < written && at(start) != '\n')
            ++start;
        if (start < written) ++start;
    }
    if (lines <= 0) start = written;
    const std::size_t from = start % capacity;
    // With start 16380 and 16390 bytes written, the first piece is the ring's last 4 bytes and the
    // second its first 6.
    const std::size_t count = written - start;
    if (from + count <= capacity) return {{bytes_.data() + from, count}, {}};
    return {{bytes_.data() + from, capacity - from}, {bytes_.data(), from + count - capacity}};
}

void writeReportHead(FixedText& out, const CrashFacts& facts, int signal, const void* address) {
    out.text("Vantreval ");
    out.text(gameVersion());
    out.text(" crashed.\nSignal: ");
    out.text(signalName(signal));
    out.text(" (");
    out.number(signal);
    out.text("), fault address ");
    out.hex(reinterpret_cast<std::uintptr_t>(address));
    out.text("\nRenderer: ");
    out.text(facts.renderer.empty() ? "(not known yet)" : facts.renderer);
    out.text("\nSettings files:\n");
    // Each path brings its own newline, so none is added before the next heading.
    out.text(facts.settingsFiles);
    out.text("Backtrace:\n");
}

void writeReportTail(FixedText& out, const ConsoleRing& console) {
    out.text("Last console lines:\n");
    const ConsoleRing::Tail tail = console.tail(reportConsoleLines);
    out.text(tail.first);
    out.text(tail.second);
    // The piece that holds the newest byte decides whether a closing newline is needed.
    const std::string_view last = tail.second.empty() ? tail.first : tail.second;
    if (!last.empty() && last.back() != '\n') out.text("\n");
}

std::string tellAboutLastCrash(const std::filesystem::path& stateDirectory,
                               std::ostream& messages) {
    if (stateDirectory.empty()) return {};
    const std::filesystem::path marker = stateDirectory / lastCrashMarker;
    const FileReading reading = readRegularFile(marker, largestMarkerFileBytes, "a crash marker");
    if (reading.outcome == FileReading::Outcome::missing) return {};
    if (!reading.read()) {
        // Not ours: a marker is only ever a small file the crash handler wrote.
        messages << "Crash marker: " << marker.string() << " " << reading.problem << "; ignored"
                 << std::endl;
        return {};
    }
    // Without a newline find gives npos, and substr then takes the whole text.
    const std::string report = reading.bytes.substr(0, reading.bytes.find('\n'));
    const std::string line = "The last run ended in a crash; its report is " + report;
    messages << line << std::endl;
    std::error_code error;
    // Removed only after the line is printed. A failure is ignored: the marker then stays and the
    // next start tells the player again.
    std::filesystem::remove(marker, error);
    return line;
}

} // namespace vantreval
