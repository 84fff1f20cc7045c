/*
 * Replaces a file by writing a temporary one, flushing it and renaming it over the target, so a
 * reader finds either the old text or the new. replaceFileWhole does the work and returns an errno
 * value; writeFileAtomically turns that into a message and a bool.
 */
#include "framework/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace vantreval {
namespace {

// write may take only part of the text, so the loop goes on from what was accepted; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int replaceFileWhole(const std::filesystem::path& path, std::string_view text,
                     const std::filesystem::path& temporary,
                     const std::function<bool()>& beforeRename) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) return error.value();
    // mkstemp overwrites the six X in place, so `written` then holds the real name. A name given
    // by the caller must be on the same file system as `path`, or the rename fails.
    std::string written = temporary.empty() ? path.string() + ".XXXXXX" : temporary.string();
    const int fd = temporary.empty()
                       ? ::mkstemp(written.data())
                       : ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    // The new file keeps the old one's mode (mkstemp makes it private; these
    // files are not secret).
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // A write that returns 0 sets no errno; clearing it first makes that case EIO and not some
    // older error.
    errno = 0;
    int cause = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0)
        cause = errno ? errno : EIO;
    // The first cause is kept: a failing close must not hide the write error before it.
    if (::close(fd) != 0 && !cause) cause = errno;
    if (!cause && beforeRename && !beforeRename()) cause = EIO;
    if (!cause && std::rename(written.c_str(), path.c_str()) != 0) cause = errno;
    // Reached with the target untouched, since the rename is the last step that can fail.
    if (cause) ::unlink(written.c_str());
    return cause;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string_view label, std::ostream& messages,
                         const std::function<bool()>& beforeRename) {
    const int cause = replaceFileWhole(path, text, {}, beforeRename);
    if (!cause) return true;
    messages << label << ": cannot write " << path.string() << ": " << std::strerror(cause)
             << std::endl;
    return false;
}

} // namespace vantreval
