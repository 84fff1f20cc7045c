#include "framework/asset_locator.h"

#include "framework/program_stop.h"

#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantreval {
namespace {

// Only a regular file is ever opened here: opening a pipe waits for a writer.
bool opensForReading(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return false;
    ::close(file);
    return true;
}

// A candidate is whatever stands at the path but a directory of the same
// name or a regular file that does not open for reading. A pipe, a device or
// a link to nothing counts, so that its reader says what it is rather than
// the search passing it by.
bool isCandidate(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        struct stat link {};
        return ::lstat(path.c_str(), &link) == 0; // a link to nothing, or round in a circle
    }
    if (S_ISDIR(status.st_mode)) return false;
    return !S_ISREG(status.st_mode) || opensForReading(path);
}

// A marker is a regular file that opens for reading.
bool isMarker(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           opensForReading(path);
}

// Joins as text because the path operator / would drop the directory when the relative part starts
// with a slash. The check on the last character avoids a doubled separator after a root such as
// "/".
std::filesystem::path joinPath(const std::filesystem::path& directory,
                               const std::string& relative) {
    std::string joined = directory.string();
    if (joined.empty() || joined.back() != std::filesystem::path::preferred_separator)
        joined += std::filesystem::path::preferred_separator;
    joined += relative;
    return joined;
}

// A source tree's top holds a CMakeLists.txt; an installed game's directory
// holds the install marker instead, a plain note that no packaging tool takes
// for a stray build file.
bool holdsSearchMarker(const std::filesystem::path& directory) {
    return isMarker(joinPath(directory, "CMakeLists.txt")) ||
           isMarker(joinPath(directory, installSearchMarker));
}

[[noreturn]] void reportAmbiguity(const std::string& relativePath,
                                  const std::vector<std::string>& candidates) {
    std::cout << "Ambiguous asset file path: '" << relativePath << "'"
              << "Found this path at multiple locations. Don't know which one shall be used. "
                 "Candidates are:"
              << std::endl;
    for (const auto& candidate : candidates)
        std::cout << "  - " << candidate << std::endl;
    std::cout << "Remove all duplicates to fix this!" << std::endl;
    stopProgram();
}

// The message is a prefix: the relative path is printed straight after it, so it has to end with
// its own space.
std::string findRequiredFile(const std::string& relativePath, const char* message) {
    std::string found = findAssetFile(relativePath);
    if (found.empty()) {
        std::cout << message << relativePath << std::endl;
        stopProgram();
    }
    return found;
}

} // namespace

std::vector<std::string> findAssetCandidates(const std::filesystem::path& startDirectory,
                                             const std::string& relativePath) {
    std::vector<std::string> candidates;
    std::filesystem::path directory = startDirectory;
    while (true) {
        const std::filesystem::path candidate = joinPath(directory, relativePath);
        if (isCandidate(candidate)) candidates.push_back(candidate.string());
        if (holdsSearchMarker(directory)) break;
        const std::filesystem::path parent = directory.parent_path();
        if (parent == directory || parent.empty()) break;
        directory = parent;
    }
    return candidates;
}

std::filesystem::path executableDirectory() {
#ifdef _WIN32
    constexpr DWORD bufferSize = 1337;
    char buffer[bufferSize];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, bufferSize);
    // A result equal to the buffer size means the path was cut off, so it is treated like a
    // failure.
    if (length == 0 || length == bufferSize) return {};
    return std::filesystem::path(std::string(buffer, length)).parent_path();
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path();
#endif
}

std::string findAssetFile(const std::string& relativePath) {
    const std::filesystem::path start = executableDirectory();
    if (start.empty()) {
#ifdef _WIN32
        std::cout << "Error retrieving executable path on Windows!" << std::endl;
#else
        std::cout << "Error retrieving executable path from /proc/self/exe!" << std::endl;
#endif
        stopProgram();
    }
    return resolveAssetPath(start, relativePath);
}

std::string resolveAssetPath(const std::filesystem::path& startDirectory,
                             const std::string& relativePath) {
    const std::vector<std::string> candidates = findAssetCandidates(startDirectory, relativePath);
    if (candidates.empty()) return {};
    // The nearest match gets no preference: one copy beside the executable and another further up
    // stop the program.
    if (candidates.size() > 1) reportAmbiguity(relativePath, candidates);
    return candidates.front();
}

std::string findTextureFile(const std::string& relativePath) {
    return findRequiredFile(relativePath, "Could not find texture file: ");
}

std::string findShaderFile(const std::string& relativePath) {
    return findRequiredFile(relativePath, "Could not find shader file: ");
}

} // namespace vantreval
