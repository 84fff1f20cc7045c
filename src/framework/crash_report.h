#pragma once
// The pieces of a crash report that a signal handler can use: text built in
// a fixed buffer, the report's file name from a time, the report's layout and
// the ring of recent console output. Nothing here allocates or locks, so all
// of it may run inside a handler for a fatal signal.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vantreval {

// The game's version, as the build names it.
std::string_view gameVersion();

// Text appended into a buffer of fixed size; what does not fit is dropped.
class FixedText {
public:
    FixedText(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void text(std::string_view text);
    void number(long long value);
    void hex(std::uintptr_t value); // "0x" and lower-case digits
    // Two decimal digits or more, with leading zeros.
    void padded(long long value, int digits);
    std::string_view view() const { return {buffer_, size_}; }
    void clear() { size_ = 0; }

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// "crash-YYYYMMDD-HHMMSS.txt" for `time` in the zone `utcOffset` seconds east
// of UTC (the offset is taken at start-up: local-time functions lock).
void crashFileName(FixedText& out, std::time_t time, long utcOffset);

// "SIGSEGV" and the like for the fatal signals; "signal" for any other.
std::string_view signalName(int signal);

// The last bytes the console printed, kept in a ring of fixed size that the
// console writes into and a crash handler only reads. Any thread may append:
// each append claims its bytes' places first, so two writers never share one.
class ConsoleRing {
public:
    static constexpr std::size_t capacity = 16384;

    void append(std::string_view text);

    // The last `lines` whole lines (an unfinished last line counts as one),
    // oldest first, in at most two pieces since the ring may wrap. A line cut
    // by the ring's wrap is left out.
    struct Tail {
        std::string_view first;
        std::string_view second;
    };
    Tail tail(int lines) const;

private:
    std::array<char, capacity> bytes_{};
    std::atomic<std::size_t> written_{0}; // every byte ever claimed
};

// What the report says besides the backtrace, gathered at start-up.
struct CrashFacts {
    std::string_view renderer;      // empty until the GL context exists
    std::string_view settingsFiles; // one path a line
};

// The report's lines up to the backtrace, which the handler writes next:
// the version, the signal and its fault address, the renderer, the settings
// files, then the "Backtrace:" heading.
void writeReportHead(FixedText& out, const CrashFacts& facts, int signal, const void* address);

// The lines after the backtrace: the console's last lines.
inline constexpr int reportConsoleLines = 40;
void writeReportTail(FixedText& out, const ConsoleRing& console);

// The file in the state directory that names the newest report until the
// next start has told the player about it.
inline constexpr const char* lastCrashMarker = "last-crash";

// When the state directory holds the marker, prints one line naming the
// report it points at and removes it, so the player is told once. Returns
// that line ("" when there was none), for the screen.
std::string tellAboutLastCrash(const std::filesystem::path& stateDirectory, std::ostream& messages);

} // namespace vantreval
