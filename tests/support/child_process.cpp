/*
 * Starts programs and collects what they print. runChild forks, drains the child's output on a
 * second thread and polls for its end on the calling one, so output, time limit and the caller's
 * callback do not hold each other up. shellOutput is the plain blocking way for short commands.
 */
#include "support/child_process.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantreval::testing {

ChildResult runChild(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory,
                     std::chrono::milliseconds timeout,
                     const std::function<void(int pid)>& whileRunning,
                     const std::vector<std::string>& environment) {
    ChildResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    std::vector<std::string> settings = environment;
    const pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer instead of copying the text, so the strings must live until
        // execv.
        for (std::string& setting : settings)
            putenv(setting.data());
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // _exit skips the exit handlers and stream buffers inherited from the parent.
        if (chdir(workingDirectory.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        std::string programString = program.string();
        argv.push_back(programString.data());
        std::vector<std::string> copies = arguments;
        for (auto& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(programString.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held this end open, the reader would never see the end of the output.
    close(pipeFds[1]);

    // Drain the pipe on a thread so a chatty child never blocks on a full pipe.
    std::thread reader([&] {
        std::array<char, 4096> buffer;
        ssize_t count;
        while ((count = read(pipeFds[0], buffer.data(), buffer.size())) > 0)
            result.output.append(buffer.data(), static_cast<size_t>(count));
    });

    // Runs on the calling thread, and the time limit is counted from its return.
    if (whileRunning) whileRunning(pid);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, because it also fills in the resource usage that the peak memory
    // is taken from.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The reader ends once the last write end is closed; joining it first makes output complete
    // and the descriptor free to close.
    reader.join();
    close(pipeFds[0]);
    result.peakKilobytes = usage.ru_maxrss;
    if (!result.timedOut && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (!result.timedOut && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

std::string shellOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 512> buffer;
    size_t count;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), count);
    pclose(pipe);
    return output;
}

} // namespace vantreval::testing
