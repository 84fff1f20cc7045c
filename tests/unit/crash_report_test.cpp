/*
 * Checks the pieces of crash reporting that can run without a crash. Console output goes through a
 * tee into a ring that keeps the newest bytes; a report is written in two parts, head and tail,
 * into a buffer of fixed size, and the tail takes its last lines from the ring. The next start
 * then finds a marker file, tells where the report is and removes the marker. File names and
 * number formatting are compared with exact text.
 */
#include "framework/console_tee.h"
#include "framework/crash_report.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vantreval {
namespace {

// The tail comes in two pieces, because the kept bytes may reach the end of the ring and go on at
// its start. Joined in this order they read as one text.
std::string text(const ConsoleRing::Tail& tail) {
    return std::string(tail.first) + std::string(tail.second);
}

// The offset is in seconds east of UTC. The name is 25 characters long, so the buffer has room to
// spare, and it is copied into a string before the buffer goes away.
std::string fileName(std::time_t time, long utcOffset) {
    char buffer[64];
    FixedText name(buffer, sizeof buffer);
    crashFileName(name, time, utcOffset);
    return std::string(name.view());
}

TEST(CrashReport, FixedTextWritesNumbersAndDropsWhatDoesNotFit) {
    char buffer[64];
    FixedText out(buffer, sizeof buffer);
    // The smallest long long has no positive counterpart in its type, so code that simply negated
    // it before writing digits would overflow.
    out.number(LLONG_MIN);
    out.text(" ");
    out.number(0);
    out.text(" ");
    out.padded(7, 2);
    out.text(" ");
    out.hex(0xdeadbeef);
    out.text(" ");
    out.hex(0);
    EXPECT_EQ(out.view(), "-9223372036854775808 0 07 0xdeadbeef 0x0");

    // Five bytes take abc and then only 12 of 12345. The cut falls in the middle of a number
    // without any error, and no byte is kept back for a terminating null, so the text has to be
    // read through its view.
    char small[5];
    FixedText cut(small, sizeof small);
    cut.text("abc");
    cut.number(12345);
    EXPECT_EQ(cut.view(), "abc12");
}

TEST(CrashReport, FileNamesCarryTheLocalDateAndTime) {
    EXPECT_EQ(fileName(0, 0), "crash-19700101-000000.txt");
    // A leap day in a year divisible by 100, which is a leap year only because 400 divides it too.
    EXPECT_EQ(fileName(951782400, 0), "crash-20000229-000000.txt");
    // An hour east of UTC, the last second of a year is already the next one.
    EXPECT_EQ(fileName(1798761599, 3600), "crash-20270101-005959.txt");
    // One second after the case above it is midnight in UTC, and five hours west of that is 19:00
    // on the last day of the old year.
    EXPECT_EQ(fileName(1798761600, -5 * 3600), "crash-20261231-190000.txt");
    // Against the C library, over a century of days and odd seconds.
    for (std::time_t time = 0; time < 4102444800; time += 86400 * 37 + 3671) {
        // Each step adds 37 days and 3671 seconds, so the time of day moves on by 1:01:11 a round
        // and the hours, minutes and seconds vary along with the date.
        std::tm utc{};
        gmtime_r(&time, &utc);
        char expected[64];
        std::strftime(expected, sizeof expected, "crash-%Y%m%d-%H%M%S.txt", &utc);
        // Stops at the first difference, since one wrong calendar rule could otherwise fail again
        // in round after round.
        ASSERT_EQ(fileName(time, 0), expected) << time;
    }
}

TEST(CrashReport, ConsoleTailKeepsTheLastWholeLines) {
    ConsoleRing ring;
    EXPECT_EQ(text(ring.tail(3)), "");
    ring.append("one\ntwo\nthree\n");
    EXPECT_EQ(text(ring.tail(2)), "two\nthree\n");
    EXPECT_EQ(text(ring.tail(10)), "one\ntwo\nthree\n");
    EXPECT_EQ(text(ring.tail(0)), "");
    ring.append("unfinished");
    // Text after the last newline counts as a line of its own, so only one finished line comes
    // with it.
    EXPECT_EQ(text(ring.tail(2)), "three\nunfinished");
}

TEST(CrashReport, ConsoleTailAfterTheRingWrapsLeavesOutTheCutLine) {
    ConsoleRing ring;
    // Lines of 10 bytes, "line 0001\n" on, more than the ring holds.
    const int count = static_cast<int>(ConsoleRing::capacity / 10) + 25;
    // The last line written is count - 1. That is 1662 only while capacity / 10 is 1638, so the
    // numbers expected below have to change with the capacity.
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "line %04d\n", i);
        ring.append(line);
    }
    const ConsoleRing::Tail tail = ring.tail(3);
    EXPECT_EQ(text(tail), "line 1660\nline 1661\nline 1662\n");
    // All it holds: whole lines only, the newest last.
    const std::string all = text(ring.tail(100000));
    // A start in the middle of a line would show here: the oldest line is usually half overwritten
    // and must be dropped.
    EXPECT_EQ(all.substr(0, 5), "line ");
    EXPECT_EQ(all.size() % 10, 0u);
    // Dropping the cut line may cost less than one line's length: 1638 whole lines make 16380
    // bytes, more than the capacity less 10.
    EXPECT_GT(all.size(), ConsoleRing::capacity - 10);
    EXPECT_EQ(all.substr(all.size() - 10), "line 1662\n");
}

// The game prints from more than one thread (a sound device's worker, the
// error stream): lines written at once must not tear each other.
TEST(CrashReport, ConsoleRingTakesLinesFromSeveralThreadsWhole) {
    ConsoleRing ring;
    constexpr int writers = 4;
    // Together the writers produce 4 * 3000 * 19 = 228000 bytes, many times what the ring holds,
    // so it wraps again and again while they compete.
    constexpr int linesEach = 3000;
    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t)
        threads.emplace_back([&ring, t] {
            for (int i = 0; i < linesEach; ++i) {
                char line[32];
                std::snprintf(line, sizeof line, "writer %d line %04d\n", t, i);
                // Each line goes in with a single call; the test asks that one call stays whole,
                // not that several calls stay together.
                ring.append(line);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    const std::string all = text(ring.tail(100000));
    // Without this an empty ring would let the loop below pass with nothing checked.
    ASSERT_GT(all.size(), ConsoleRing::capacity / 2);
    std::istringstream lines(all);
    int whole = 0;
    for (std::string line; std::getline(lines, line);) {
        int writer = -1, number = -1;
        char end = 0;
        // The trailing %c catches anything after the four digits: a whole line gives 2
        // conversions, one with extra text gives 3.
        ASSERT_EQ(std::sscanf(line.c_str(), "writer %d line %4d%c", &writer, &number, &end), 2)
            << line;
        // The scan would also accept fewer than four digits, so the length is what catches a
        // shortened line.
        ASSERT_EQ(line.size(), 18u) << line;
        ++whole;
    }
    EXPECT_EQ(static_cast<std::size_t>(whole), all.size() / 19);
}

TEST(CrashReport, ConsoleTeePassesEverythingOnAndKeepsACopy) {
    std::ostringstream console;
    ConsoleRing ring;
    ConsoleTee tee(*console.rdbuf(), ring);
    std::ostream out(&tee);
    // Mixes strings, a single character and a number, with a flush in the middle by std::endl,
    // since these can reach the tee's buffer by different calls.
    out << "Read shader: " << 'x' << 42 << std::endl << "last";
    out.flush();
    EXPECT_EQ(console.str(), "Read shader: x42\nlast");
    EXPECT_EQ(text(ring.tail(5)), "Read shader: x42\nlast");
}

TEST(CrashReport, ReportLayout) {
    ConsoleRing ring;
    // The last line has no newline here, yet the expected report ends with one: the tail adds it.
    ring.append("GLFW was initialized.\nRead shader: assets/shaders/upscale.frag");
    char buffer[1024];
    FixedText out(buffer, sizeof buffer);
    writeReportHead(out, {"llvmpipe (LLVM 15.0.6, 256 bits)", "  a/window.ini\n  b/window.ini\n"},
                    SIGSEGV, reinterpret_cast<const void*>(0x8));
    // The head ends with the backtrace heading and the tail begins with the one for the console
    // lines, so a backtrace belongs between the two calls. Here there is none and the headings
    // meet.
    writeReportTail(out, ring);
    EXPECT_EQ(out.view(), "Vantreval " + std::string(gameVersion()) +
                              " crashed.\n"
                              "Signal: SIGSEGV (11), fault address 0x8\n"
                              "Renderer: llvmpipe (LLVM 15.0.6, 256 bits)\n"
                              "Settings files:\n  a/window.ini\n  b/window.ini\n"
                              "Backtrace:\n"
                              "Last console lines:\n"
                              "GLFW was initialized.\n"
                              "Read shader: assets/shaders/upscale.frag\n");
    out.clear();
    // With nothing filled in, as in a crash before the renderer is known, the report keeps its
    // headings and says so.
    writeReportHead(out, {}, SIGABRT, nullptr);
    EXPECT_EQ(out.view(), "Vantreval " + std::string(gameVersion()) +
                              " crashed.\nSignal: SIGABRT (6), fault address 0x0\n"
                              "Renderer: (not known yet)\nSettings files:\nBacktrace:\n");
    EXPECT_EQ(signalName(SIGBUS), "SIGBUS");
    EXPECT_EQ(signalName(SIGFPE), "SIGFPE");
    EXPECT_EQ(signalName(SIGILL), "SIGILL");
    EXPECT_EQ(signalName(SIGTERM), "signal");
}

TEST(CrashReport, TheNextStartTellsOnceWhereTheLastReportIs) {
    const testing::TempTree tree;
    std::ostringstream messages;
    tellAboutLastCrash(tree.path(), messages);
    EXPECT_EQ(messages.str(), "");
    // The marker's text is what the message repeats; it names a path outside this tree, so the
    // message does not depend on where the report below really lies.
    tree.write(lastCrashMarker, "/state/vantreval/crash-20261216-010203.txt\n");
    tree.write("crash-20261216-010203.txt", "the report");
    const std::string line = tellAboutLastCrash(tree.path(), messages);
    EXPECT_EQ(messages.str(), "The last run ended in a crash; its report is "
                              "/state/vantreval/crash-20261216-010203.txt\n");
    EXPECT_EQ(line + "\n", messages.str()) << "the same line for the screen";
    // Removing the marker is what makes the message appear once; the report itself stays for the
    // player to read.
    EXPECT_FALSE(std::filesystem::exists(tree.path() / lastCrashMarker));
    EXPECT_TRUE(std::filesystem::exists(tree.path() / "crash-20261216-010203.txt"));
    messages.str("");
    EXPECT_EQ(tellAboutLastCrash(tree.path(), messages), "");
    // An empty directory path gives no message and no error either.
    EXPECT_EQ(tellAboutLastCrash({}, messages), "");
    EXPECT_EQ(messages.str(), "");
}

} // namespace
} // namespace vantreval
