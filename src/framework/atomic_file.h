#pragma once
// Replacing a file so that a crash, a full disk or any failure on the way
// leaves the old file whole: the text goes to a temporary file in the same
// directory, is flushed to the disk, and only then renamed over the old one.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string_view>

namespace vantreval {

// Replaces `path` with `text`, making its directory when missing; 0 when it
// did, else the cause (an errno value), with the temporary file removed.
// `temporary` names the file written first; empty, a unique name beside
// `path` is made. `beforeRename` as below.
int replaceFileWhole(const std::filesystem::path& path, std::string_view text,
                     const std::filesystem::path& temporary = {},
                     const std::function<bool()>& beforeRename = {});

// Writes `text` to `path`, making its directory when missing. On failure
// prints "<label>: cannot write <path>: <reason>" to `messages`, removes the
// temporary file and returns false. `beforeRename`, when set, runs after the
// flush; false from it fails the write there (tests inject failures with it).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string_view label, std::ostream& messages,
                         const std::function<bool()>& beforeRename = {});

} // namespace vantreval
