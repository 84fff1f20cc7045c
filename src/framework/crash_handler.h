#pragma once
// Writes a crash report when the game dies of a fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT): into the state directory as
// crash-YYYYMMDD-HHMMSS.txt, its path printed on one line, and a marker that
// the next start reads (see tellAboutLastCrash). The process then dies of the
// same signal, so its exit status and any core dump stay as they were.
#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace vantreval {

// Sends std::cout and std::cerr through the ring the report quotes, makes and
// opens the state directory, loads what the backtrace needs and installs the handler.
// Everything the handler will need is made here: it only writes. Without a
// state directory one line goes to `messages` and no report is written.
void installCrashHandler(const std::filesystem::path& stateDirectory, std::ostream& messages);

// Facts for the report, noted when they become known.
void noteRendererForCrashReport(std::string_view renderer);
void noteSettingsFileForCrashReport(const std::filesystem::path& file);

// A deliberate invalid write, for the test of the handler.
[[noreturn]] void crashForTest();

} // namespace vantreval
