#include "framework/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantreval {
namespace {

// The whole text to `path`, flushed to the disk before it returns true.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool synced = written == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::error_code made;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), made);
    const std::filesystem::path temporary = temporaryFileFor(path);
    errno = 0;
    if (made || !writeWholeFile(temporary, bytes) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = made ? made.value() : errno;
        error = std::strerror(cause);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace vantreval
