#pragma once
// Changes to an INI file's text that keep everything else byte for byte:
// comments, blank lines, unknown keys, their order and spacing. A changed key
// is rewritten where it stands, a new key goes to the end of its section, a
// new section to the end of the file.
//
// The file's structure is read with the settings reader's own rules (a
// byte-order mark, names in brackets as written, indented lines that continue
// the key above, the reader's line length), and each line is checked against
// what the reader itself makes of the file. A file the editor cannot change
// so that it reads back as asked is left alone, with the reason.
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

struct IniEdit {
    std::optional<std::string> text; // none: refused
    std::string refusal;             // "has a line longer than ... (line 4)"
};

// Sections and keys match as the reader matches them (without regard to
// case). A key given more than once keeps only its first line, so it reads
// back as exactly the new value; every other key reads as before.
IniEdit applyIniChanges(std::string_view text, const std::vector<IniChange>& changes);

} // namespace vantreval
