#pragma once
// Saving settings the player changed into their copy of a settings file: only
// the keys named change, the rest of the file stays as it was, and the file
// is replaced atomically.
#include "framework/ini_edit.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace vantreval {

// Applies `changes` to the file at `path` (none yet: an empty one). A file
// that the changes leave as it was is not written. False, with one line on
// `messages`, when the file cannot be read or written; the old file stays.
bool saveSettingChanges(const std::filesystem::path& path, const std::vector<IniChange>& changes,
                        std::ostream& messages);

} // namespace vantreval
