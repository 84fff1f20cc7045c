#pragma once
// Changes to an INI file's text that keep everything else byte for byte:
// comments, blank lines, unknown keys, their order and spacing. A changed key
// is rewritten where it stands, a new key goes to the end of its section, a
// new section to the end of the file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval {

struct IniChange {
    std::string section;
    std::string key;
    std::optional<std::string> value; // none: the key is taken out
};

// Sections and keys match without regard to case, as the reader matches them.
// A key that appears more than once in its section keeps only its first line.
std::string applyIniChanges(std::string_view text, const std::vector<IniChange>& changes);

} // namespace vantreval
