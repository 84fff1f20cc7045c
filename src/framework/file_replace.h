#pragma once
// Replaces a file whole: the bytes go to `path`.tmp beside it, are flushed to
// the disk and renamed over `path`, so a crash leaves either the old file or
// the new one (and at worst the temporary one), never half of one.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantreval {

// Makes the directory when it is missing. False with the cause (strerror's
// words) in `error` when it cannot; the temporary file is then removed.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// The name of `path`'s temporary file while it is replaced.
std::filesystem::path temporaryFileFor(const std::filesystem::path& path);

} // namespace vantreval
