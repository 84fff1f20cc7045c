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

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string_view label, std::ostream& messages,
                         const std::function<bool()>& beforeRename) {
    std::string temporary = path.string() + ".XXXXXX";
    int cause = 0;
    int fd = -1;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        cause = error.value();
    } else if ((fd = ::mkstemp(temporary.data())) < 0) {
        cause = errno;
    } else {
        // mkstemp makes the file private; a settings file is not secret.
        struct stat old {};
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
        if (!written) cause = errno ? errno : EIO;
        if (::close(fd) != 0 && !cause) cause = errno;
        if (!cause && beforeRename && !beforeRename()) cause = EIO;
        if (!cause && std::rename(temporary.c_str(), path.c_str()) != 0) cause = errno;
        if (cause) ::unlink(temporary.c_str());
    }
    if (!cause) return true;
    messages << label << ": cannot write " << path.string() << ": " << std::strerror(cause)
             << std::endl;
    return false;
}

} // namespace vantreval
