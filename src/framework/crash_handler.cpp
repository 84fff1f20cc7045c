#include "framework/crash_handler.h"

#include "framework/console_tee.h"
#include "framework/crash_report.h"
#include "framework/user_directories.h"

#include <csignal>
#include <cstdint>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace vantreval {
namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the handler touches, made before any crash: static storage, so
// it needs no allocation and outlives every other object.
struct HandlerState {
    ConsoleRing console;
    int directory = -1; // the state directory, open
    char directoryPath[4096] = {};
    std::size_t directoryLength = 0;
    long utcOffset = 0;
    char renderer[256] = {};
    std::size_t rendererLength = 0;
    char settings[4096] = {};
    FixedText settingsText{settings, sizeof settings};
    char report[ConsoleRing::capacity + 8192] = {};
    void* frames[64] = {};
    volatile std::sig_atomic_t handling = 0;
};
HandlerState state;

// Room for the handler when the fault was a stack overflow.
alignas(16) char signalStack[1 << 16];

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

// `text` as a NUL-terminated name in `buffer` (cut to fit).
const char* terminated(FixedText& text, char* buffer, std::size_t size) {
    const std::string_view view = text.view();
    const std::size_t length = view.size() < size - 1 ? view.size() : size - 1;
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = view[i];
    buffer[length] = '\0';
    return buffer;
}

void writeReport(int signal, const void* address) {
    char nameBuffer[64];
    FixedText nameText(nameBuffer, sizeof nameBuffer);
    crashFileName(nameText, std::time(nullptr), state.utcOffset);
    char name[64];
    terminated(nameText, name, sizeof name);
    const int fd = ::openat(state.directory, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;

    FixedText report(state.report, sizeof state.report);
    const CrashFacts facts{{state.renderer, state.rendererLength}, state.settingsText.view()};
    writeReportHead(report, facts, signal, address);
    writeAll(fd, report.view());

    // The report's full path, in the marker for the next start and on the
    // console, before the backtrace: unwinding a damaged stack or code without
    // unwind tables (the GL driver's generated code) can fault again, and then
    // the player still learns where the report is.
    report.clear();
    report.text({state.directoryPath, state.directoryLength});
    report.text("/");
    report.text(nameText.view());
    report.text("\n");
    const int marker =
        ::openat(state.directory, lastCrashMarker, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (marker >= 0) {
        writeAll(marker, report.view());
        ::close(marker);
    }
    writeAll(STDOUT_FILENO, "The game crashed; its report is ");
    writeAll(STDOUT_FILENO, report.view());

    const int depth = ::backtrace(state.frames, static_cast<int>(std::size(state.frames)));
    ::backtrace_symbols_fd(state.frames, depth, fd);
    report.clear();
    writeReportTail(report, state.console);
    writeAll(fd, report.view());
    ::close(fd);
}

void handleFatalSignal(int signal, siginfo_t* info, void*) {
    // A fault inside the handler itself finds the default action (the
    // handler is reset on entry) and ends the process.
    if (!state.handling) {
        state.handling = 1;
        if (state.directory >= 0) writeReport(signal, info ? info->si_addr : nullptr);
    }
    // Dies of the same signal once the handler returns and unblocks it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void installCrashHandler(const std::filesystem::path& stateDirectory, std::ostream& messages) {
    static bool installed = false;
    if (installed) return;
    installed = true;

    // The console and the error stream both feed the ring the report quotes.
    // Never freed: the streams are flushed at exit, after every static is gone.
    for (std::ostream* stream :
         {static_cast<std::ostream*>(&std::cout), static_cast<std::ostream*>(&std::cerr)})
        stream->rdbuf(new ConsoleTee(*stream->rdbuf(), state.console));

    if (!makeUserDirectory(stateDirectory, messages)) return;
    const std::string path = stateDirectory.string();
    state.directory = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (state.directory < 0 || path.size() >= sizeof state.directoryPath) {
        messages << "Crash reports are off: cannot open " << path << std::endl;
        return;
    }
    path.copy(state.directoryPath, path.size());
    state.directoryLength = path.size();

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    state.utcOffset = local.tm_gmtoff;

    // The first backtrace loads the unwinder, which allocates: done here.
    void* frame[1];
    (void)::backtrace(frame, 1);

    stack_t stack{};
    stack.ss_sp = signalStack;
    stack.ss_size = sizeof signalStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = handleFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        ::sigaction(signal, &action, nullptr);
}

void noteRendererForCrashReport(std::string_view renderer) {
    FixedText text(state.renderer, sizeof state.renderer);
    text.text(renderer);
    state.rendererLength = text.view().size();
}

void noteSettingsFileForCrashReport(const std::filesystem::path& file) {
    state.settingsText.text("  ");
    state.settingsText.text(file.string());
    state.settingsText.text("\n");
}

// Outside the sanitizers' view, so that it faults rather than being reported
// as a null or wild write.
__attribute__((no_sanitize("address", "undefined"))) void crashForTest() {
    volatile std::uintptr_t address = 8;
    *reinterpret_cast<volatile int*>(address) = 1;
    ::abort();
}

} // namespace vantreval
