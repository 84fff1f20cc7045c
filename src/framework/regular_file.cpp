/*
 * Looks at what stands at a path before opening it, and turns whatever is not an ordinary file of
 * acceptable size into a short phrase. readRegularFile checks kind and size by path, opens the
 * file, checks both again on the descriptor, then reads to the end under the same limit. The
 * phrases have no subject, so that a caller can put the path in front. irregularFolderProblem
 * reuses the same wording for folders.
 */
#include "framework/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantreval {
namespace {

std::string kindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a file";
    if (S_ISCHR(mode)) return "is a character device, not a file";
    if (S_ISBLK(mode)) return "is a block device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

std::string systemProblem(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// Why stat() found nothing usable at `path`; empty when there is nothing at
// all, so the caller takes the file as missing.
std::string statProblem(const std::filesystem::path& path, int error) {
    if (error == ELOOP) return "is a link that leads round in a circle";
    if (error != ENOENT && error != ENOTDIR) return systemProblem("cannot be opened", error);
    struct stat link {};
    // stat() follows links, so a link to nothing fails with ENOENT just as an empty place does;
    // lstat() looks at the link itself and tells the two apart.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ignored);
    return "is a link to " + target.string() + ", which does not exist";
}

FileReading refusal(std::string problem) {
    return {FileReading::Outcome::refused, {}, std::move(problem)};
}

std::string sizeProblem(std::uintmax_t size, std::uintmax_t largest, const std::string& kind) {
    return "is " + std::to_string(size) + " bytes, more than " + kind + " can be (at most " +
           std::to_string(largest) + ")";
}

// Closes the descriptor on every return from readRegularFile after the open, refusals included. A
// copy would close it a second time, so it stays a single local.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

FileReading readRegularFile(const std::filesystem::path& path, std::uintmax_t largestBytes,
                            const std::string& kind) {
    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening a device can do anything.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        std::string problem = statProblem(path, errno);
        if (problem.empty()) return {};
        return refusal(std::move(problem));
    }
    if (!S_ISREG(status.st_mode)) return refusal(kindProblem(status.st_mode));
    if (static_cast<std::uintmax_t>(status.st_size) > largestBytes)
        return refusal(
            sizeProblem(static_cast<std::uintmax_t>(status.st_size), largestBytes, kind));

    // Non-blocking and checked again once open, in case something else was
    // put there in between.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // The file can vanish between stat() and open(); that counts as missing, not as a refusal.
        if (errno == ENOENT) return {};
        return refusal(systemProblem("cannot be opened", errno));
    }
    // Asks the descriptor and not the path, so the answer is about the very file that will be
    // read.
    if (::fstat(file.fd, &status) != 0) return refusal(systemProblem("cannot be read", errno));
    if (!S_ISREG(status.st_mode)) return refusal(kindProblem(status.st_mode));
    if (static_cast<std::uintmax_t>(status.st_size) > largestBytes)
        return refusal(
            sizeProblem(static_cast<std::uintmax_t>(status.st_size), largestBytes, kind));

    FileReading reading{FileReading::Outcome::read, {}, {}};
    // The reported size only guides the allocation; the loop runs until read() returns 0 or the
    // limit is passed. With a limit of 4096, 4096 bytes are accepted and 4097 refused.
    reading.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refusal(systemProblem("cannot be read", errno));
        if (got == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (reading.bytes.size() + static_cast<std::size_t>(got) > largestBytes)
            return refusal(sizeProblem(reading.bytes.size() + static_cast<std::size_t>(got),
                                       largestBytes, kind));
        reading.bytes.append(block, static_cast<std::size_t>(got));
    }
    return reading;
}

std::string irregularFolderProblem(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return statProblem(path, errno);
    if (S_ISDIR(status.st_mode)) return {};
    if (S_ISREG(status.st_mode)) return "is a file, not a folder";
    std::string problem = kindProblem(status.st_mode);
    // Swaps the ending: "is a named pipe, not a file" is cut to "is a named pipe" and gets ", not
    // a folder". If the wording in kindProblem changes, the text searched for here must change
    // with it.
    return problem.substr(0, problem.rfind(", not a file")) + ", not a folder";
}

} // namespace vantreval
