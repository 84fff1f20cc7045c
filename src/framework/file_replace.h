#pragma once
// Replaces a file whole as writeFileAtomically does (atomic_file.h), through
// a temporary of a known name, `path`.tmp, so that whoever owns the
// directory can clear what a crash left.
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
