/*
 * Leaves the work to replaceFileWhole, with "a.ini" going through "a.ini.tmp"; a result of 0 is
 * success, and error is set only for other results.
 */
#include "framework/file_replace.h"

#include "framework/atomic_file.h"

#include <cstring>

namespace vantreval {

std::filesystem::path temporaryFileFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    const int cause = replaceFileWhole(path, bytes, temporaryFileFor(path));
    if (cause) error = std::strerror(cause);
    return cause == 0;
}

} // namespace vantreval
