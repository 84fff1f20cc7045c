#include "model/material_file_check.h"

#include <string_view>

namespace vantreval {
namespace {

// The characters that end a line for Assimp's text readers.
bool endsLine(char c) {
    return c == '\n' || c == '\r' || c == '\0' || c == '\f';
}

// Past the line that starts at `pos`: up to its end, one character beyond it,
// then any spaces and tabs, exactly as the reader moves to its next statement.
std::size_t nextStatement(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !endsLine(text[pos]))
        ++pos;
    if (pos < text.size()) ++pos;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return pos;
}

} // namespace

std::string materialFileHazard(std::span<const unsigned char> file) {
    std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    // The reader drops a UTF-8 byte order mark; any other mark (a UTF-16 or
    // UTF-32 file, which it converts first) fails the test below.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.substr(pos).starts_with("newmtl")) return {};
        if (text[pos] != '#' && !endsLine(text[pos]))
            return "a statement comes before the first newmtl";
        pos = nextStatement(text, pos);
    }
    return {};
}

} // namespace vantreval
