#pragma once
// Runs another program (the game, xdotool) as a child process, with standard
// input closed and standard output and error captured together.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantreval::testing {

struct ChildResult {
    int exitStatus = -1; // -1 when it did not exit normally (signal, timeout)
    int signal = 0;      // the signal that ended it, 0 when none did
    bool timedOut = false;
    long peakKilobytes = 0; // the child's largest resident set
    std::string output;
};

// Starts `program` with `arguments` in `workingDirectory`. While it runs,
// `whileRunning` is called once with its process id (for example to send
// keys to its window). The child is killed if it outlives `timeout`. It
// inherits this process's environment with `environment` ("NAME=value"
// entries) laid over it.
ChildResult runChild(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory,
                     std::chrono::milliseconds timeout,
                     const std::function<void(int pid)>& whileRunning = {},
                     const std::vector<std::string>& environment = {});

// Runs a shell command to completion and returns its standard output.
std::string shellOutput(const std::string& command);

} // namespace vantreval::testing
