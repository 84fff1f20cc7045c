#include "framework/ini_edit.h"

#include <algorithm>

namespace vantreval {
namespace {

struct Line {
    std::string body;   // without its line ending
    std::string ending; // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const size_t feed = text.find('\n');
        std::string_view body = feed == std::string_view::npos ? text : text.substr(0, feed);
        std::string ending = feed == std::string_view::npos ? "" : "\n";
        if (!ending.empty() && body.ends_with('\r')) {
            body.remove_suffix(1);
            ending = "\r\n";
        }
        lines.push_back({std::string(body), ending});
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
    return lines;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// "[name]" as the reader sees it; none for any other line.
std::optional<std::string_view> sectionName(std::string_view body) {
    const std::string_view line = trimmed(body);
    if (!line.starts_with('[')) return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(line.substr(1, close - 1));
}

bool isComment(std::string_view body) {
    const std::string_view line = trimmed(body);
    return line.empty() || line.front() == ';' || line.front() == '#';
}

// Where the key's name ends and its value starts and ends in a "key = value"
// line; the separator is the first '=' or ':', as the reader takes it.
struct KeyLine {
    std::string_view name;
    size_t valueStart = 0; // after the separator and the spaces behind it
    size_t valueEnd = 0;   // before an inline comment and the spaces in front of it
};

std::optional<KeyLine> keyLine(std::string_view body) {
    if (isComment(body) || sectionName(body)) return std::nullopt;
    const size_t separator = body.find_first_of("=:");
    if (separator == std::string_view::npos) return std::nullopt;
    KeyLine line;
    line.name = trimmed(body.substr(0, separator));
    line.valueStart = separator + 1;
    while (line.valueStart < body.size() && isSpace(body[line.valueStart]))
        ++line.valueStart;
    // An inline comment starts with ';' after a space.
    size_t end = body.size();
    for (size_t i = line.valueStart; i < body.size(); ++i)
        if (body[i] == ';' && i > 0 && isSpace(body[i - 1])) {
            end = i;
            break;
        }
    while (end > line.valueStart && isSpace(body[end - 1]))
        --end;
    line.valueEnd = end;
    return line;
}

// A section that a removal has left with nothing but its header and blank
// lines goes too (a reset leaves no "[keys]" behind), with the blank lines
// after it, or the one before it when it was the file's last. A section with
// a comment in it stays.
void dropIfEmptied(std::vector<Line>& lines, size_t header) {
    size_t end = header + 1;
    while (end < lines.size() && !sectionName(lines[end].body)) {
        if (!trimmed(lines[end].body).empty()) return;
        ++end;
    }
    size_t begin = header;
    if (end == lines.size() && begin > 0 && trimmed(lines[begin - 1].body).empty()) --begin;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
}

void applyOne(std::vector<Line>& lines, const IniChange& change, const std::string& newline) {
    bool inSection = false;
    bool found = false;
    std::optional<size_t> emptiedHeader; // the header of a section a key was taken from
    std::optional<size_t> sectionEnd; // after the last setting or header of the section
    size_t header = 0;
    for (size_t i = 0; i < lines.size();) {
        std::string& body = lines[i].body;
        if (const auto name = sectionName(body)) {
            inSection = sameName(*name, change.section);
            if (inSection) sectionEnd = i + 1;
            if (inSection) header = i;
            ++i;
            continue;
        }
        const std::optional<KeyLine> key = inSection ? keyLine(body) : std::nullopt;
        if (key) sectionEnd = i + 1;
        if (!key || !sameName(key->name, change.key)) {
            ++i;
            continue;
        }
        if (!change.value || found) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            if (sectionEnd && *sectionEnd > i) --*sectionEnd;
            if (!change.value) emptiedHeader = header;
            continue;
        }
        body = body.substr(0, key->valueStart) + *change.value + body.substr(key->valueEnd);
        found = true;
        ++i;
    }
    if (emptiedHeader && *emptiedHeader < lines.size()) dropIfEmptied(lines, *emptiedHeader);
    if (found || !change.value) return;
    const std::string setting = change.key + " = " + *change.value;
    if (sectionEnd) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), {setting, newline});
        // The line before may have been the file's last, without an ending.
        if (lines[*sectionEnd - 1].ending.empty()) lines[*sectionEnd - 1].ending = newline;
        if (*sectionEnd + 1 == lines.size()) lines.back().ending = newline;
        return;
    }
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = newline;
    if (!lines.empty()) lines.push_back({"", newline});
    lines.push_back({"[" + change.section + "]", newline});
    lines.push_back({setting, newline});
}

} // namespace

std::string applyIniChanges(std::string_view text, const std::vector<IniChange>& changes) {
    std::vector<Line> lines = splitLines(text);
    const bool windowsEndings = !lines.empty() && lines.front().ending == "\r\n";
    const std::string newline = windowsEndings ? "\r\n" : "\n";
    for (const IniChange& change : changes)
        applyOne(lines, change, newline);
    std::string result;
    for (const Line& line : lines)
        result += line.body + line.ending;
    return result;
}

} // namespace vantreval
