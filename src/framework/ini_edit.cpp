#include "framework/ini_edit.h"

#include <ini.h>

#include <algorithm>
#include <map>
#include <set>

namespace vantreval {
namespace {

// The reader's limits: a line is read into 200 bytes (199 and the end of the
// string), section and key names are kept in 50.
constexpr std::size_t readerLineBytes = 199;
constexpr std::size_t readerNameBytes = 49;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct Line {
    std::string body;   // without its line ending
    std::string ending; // "\n", "\r\n" or "" for a last line without one
    std::string text() const { return body + ending; }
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

// The C library's white space, which the reader trims.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The reader's name for a key: section, "=", name, in lower case.
std::string readerKey(std::string_view section, std::string_view name) {
    return lowerAscii(std::string(section) + "=" + std::string(name));
}

// What the reader makes of one line.
struct Role {
    enum class Kind { nothing, header, pair, continuation } kind = Kind::nothing;
    std::string section;   // the section in force after the line, lower case
    std::string key;       // pair, continuation: the key the value is stored under
    std::string value;     // pair, continuation: the value stored
    size_t valueStart = 0; // pair: where the value's bytes are in the body
    size_t valueEnd = 0;
};

// The reader's scan of a name: up to one of `stops` or an inline comment (a
// ';' right after white space, not counting the first character).
size_t scanTo(std::string_view s, size_t from, size_t to, std::string_view stops) {
    bool wasSpace = false;
    for (size_t i = from; i < to; ++i) {
        if (stops.find(s[i]) != std::string_view::npos || (wasSpace && s[i] == ';')) return i;
        wasSpace = isSpace(s[i]);
    }
    return to;
}

// Every line's role, by the reader's rules.
std::vector<Role> readRoles(const std::vector<Line>& lines) {
    std::vector<Role> roles;
    std::string section;  // as the reader keeps it: cut, case as written
    std::string previous; // the last pair's name, cut: an indented line continues it
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string piece = lines[n].text();
        size_t start = n == 0 && piece.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
        size_t end = piece.size();
        while (end > start && isSpace(piece[end - 1]))
            --end;
        while (start < end && isSpace(piece[start]))
            ++start;
        Role role;
        if (start == end || piece[start] == ';' || piece[start] == '#') {
            // blank or a comment
        } else if (!previous.empty() && start > 0) {
            // An inline comment is kept in a continued value.
            role.kind = Role::Kind::continuation;
            role.key = readerKey(section, previous);
            role.value = piece.substr(start, end - start);
        } else if (piece[start] == '[') {
            const size_t close = scanTo(piece, start + 1, end, "]");
            if (close < end && piece[close] == ']') {
                role.kind = Role::Kind::header;
                section = piece.substr(start + 1, std::min(close - start - 1, readerNameBytes));
                previous.clear();
            }
        } else {
            const size_t separator = scanTo(piece, start, end, "=:");
            if (separator < end && (piece[separator] == '=' || piece[separator] == ':')) {
                size_t nameEnd = separator;
                while (nameEnd > start && isSpace(piece[nameEnd - 1]))
                    --nameEnd;
                const std::string name = piece.substr(start, nameEnd - start);
                // The comment is looked for before the value's leading space
                // is skipped: "key = ; x" is empty, "key =;x" is ";x".
                const size_t comment = scanTo(piece, separator + 1, end, "");
                size_t valueStart = separator + 1;
                while (valueStart < comment && isSpace(piece[valueStart]))
                    ++valueStart;
                size_t valueEnd = comment;
                while (valueEnd > valueStart && isSpace(piece[valueEnd - 1]))
                    --valueEnd;
                role.kind = Role::Kind::pair;
                role.key = readerKey(section, name);
                role.value = piece.substr(valueStart, valueEnd - valueStart);
                role.valueStart = valueStart;
                role.valueEnd = valueEnd;
                previous = name.substr(0, readerNameBytes);
            }
        }
        role.section = lowerAscii(section);
        roles.push_back(std::move(role));
    }
    return roles;
}

// The reader itself over the lines, one line at a time: which line each
// stored value came from, to hold readRoles to it.
struct ReaderRecord {
    size_t line;
    std::string key;
    std::string value;
    bool operator==(const ReaderRecord&) const = default;
};

struct ReaderRun {
    const std::vector<Line>* lines;
    size_t next = 0;
    std::vector<ReaderRecord> records;
};

char* serveLine(char* buffer, int size, void* stream) {
    auto* run = static_cast<ReaderRun*>(stream);
    if (run->next >= run->lines->size()) return nullptr;
    const std::string text = (*run->lines)[run->next++].text();
    // Lines are at most readerLineBytes long here (checked before).
    const size_t bytes = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.data(), bytes, buffer);
    buffer[bytes] = '\0';
    return buffer;
}

int recordValue(void* user, const char* section, const char* name, const char* value) {
    auto* run = static_cast<ReaderRun*>(user);
    run->records.push_back({run->next - 1, readerKey(section, name), value});
    return 1;
}

std::vector<ReaderRecord> readerRecords(const std::vector<Line>& lines) {
    ReaderRun run{&lines, 0, {}};
    ini_parse_stream(serveLine, &run, recordValue, &run);
    return run.records;
}

std::vector<ReaderRecord> roleRecords(const std::vector<Role>& roles) {
    std::vector<ReaderRecord> records;
    for (size_t n = 0; n < roles.size(); ++n)
        if (roles[n].kind == Role::Kind::pair || roles[n].kind == Role::Kind::continuation)
            records.push_back({n, roles[n].key, roles[n].value});
    return records;
}

// Why the editor cannot follow the file as the reader reads it; empty when it can.
std::string unreadableStructure(const std::vector<Line>& lines) {
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string text = lines[n].text();
        if (text.find('\0') != std::string::npos)
            return "has a NUL byte in line " + std::to_string(n + 1) +
                   ", where the reader stops reading the line";
        if (text.size() > readerLineBytes)
            return "has a line longer than the reader takes (line " + std::to_string(n + 1) + ": " +
                   std::to_string(text.size()) + " bytes, at most " +
                   std::to_string(readerLineBytes) + ")";
    }
    const std::vector<ReaderRecord> expected = readerRecords(lines);
    const std::vector<ReaderRecord> found = roleRecords(readRoles(lines));
    if (expected != found) {
        const auto [a, b] =
            std::mismatch(expected.begin(), expected.end(), found.begin(), found.end());
        const size_t line = a != expected.end() ? a->line : b != found.end() ? b->line : 0;
        return "is laid out in a way the editor cannot follow (line " + std::to_string(line + 1) +
               ")";
    }
    return {};
}

// Every key the reader stores with its value, its lines joined as it joins them.
std::map<std::string, std::string> readValues(const std::vector<Role>& roles) {
    std::map<std::string, std::string> values;
    for (const Role& role : roles) {
        if (role.kind != Role::Kind::pair && role.kind != Role::Kind::continuation) continue;
        std::string& value = values[role.key];
        if (!value.empty()) value += '\n';
        value += role.value;
    }
    return values;
}

bool isPair(const Role& role) {
    return role.kind == Role::Kind::pair;
}

bool isBlank(std::string_view body) {
    return std::all_of(body.begin(), body.end(), isSpace);
}

// A section that a removal has left with nothing but its header and blank
// lines goes too (a reset leaves no "[keys]" behind), with the blank lines
// after it, or the one before it when it was the file's last. A section with
// a comment in it stays.
void dropIfEmptied(std::vector<Line>& lines, size_t header) {
    const std::vector<Role> roles = readRoles(lines);
    size_t end = header + 1;
    while (end < lines.size() && roles[end].kind != Role::Kind::header) {
        if (!isBlank(lines[end].body)) return;
        ++end;
    }
    size_t begin = header;
    if (end == lines.size() && begin > 0 && isBlank(lines[begin - 1].body)) --begin;
    const bool mark = begin == 0 && lines[0].body.starts_with(byteOrderMark);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    // The mark stays where the reader looks for it.
    if (mark) lines.insert(lines.begin(), {std::string(byteOrderMark), "\n"});
}

// One change; the refusal's text, or empty when done.
std::string applyOne(std::vector<Line>& lines, const IniChange& change,
                     const std::string& newline) {
    const std::string shown = "[" + change.section + "] " + change.key;
    for (const std::string* text : {&change.section, &change.key})
        if (text->find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos)
            return "cannot take the name " + shown + ", which holds a line break";
    if (change.value &&
        change.value->find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos)
        return "cannot take a value with a line break for " + shown;

    const std::vector<Role> roles = readRoles(lines);
    const std::string target = readerKey(change.section, change.key);
    const std::string section = lowerAscii(change.section);

    std::optional<size_t> first;
    std::set<size_t> removed;
    for (size_t n = 0; n < roles.size(); ++n) {
        if (roles[n].key != target) continue;
        if (isPair(roles[n]) && !first && change.value)
            first = n;
        else
            removed.insert(n);
    }
    // A line taken out must take its continued lines with it: left behind,
    // they would continue some other key.
    for (const size_t n : removed) {
        if (!isPair(roles[n])) continue;
        for (size_t next = n + 1;
             next < roles.size() && roles[next].kind != Role::Kind::header && !isPair(roles[next]);
             ++next)
            if (roles[next].kind == Role::Kind::continuation && roles[next].key != target)
                return "has a line of " + shown + " that another key continues (line " +
                       std::to_string(next + 1) + ")";
    }

    std::vector<Line> result;
    std::set<size_t> emptiedHeaders;   // in `result`: headers of sections a key left
    std::optional<size_t> header;      // the last header kept, in `result`
    std::optional<size_t> insertAfter; // a new key: after the last line of its section
    bool newSection = false;
    if (change.value && !first) {
        for (size_t n = 0; n < roles.size(); ++n)
            if (roles[n].kind != Role::Kind::nothing && roles[n].section == section)
                insertAfter = n;
        newSection = !insertAfter;
        if (newSection && section.empty()) return "cannot add " + shown + " outside any section";
    }
    const std::string setting = change.key + " = " + change.value.value_or("");
    for (size_t n = 0; n < lines.size(); ++n) {
        Line line = lines[n];
        if (first == n) {
            const Role& role = roles[n];
            // An empty value right before a comment needs a space to keep it one.
            const bool beforeComment = role.valueStart == role.valueEnd &&
                                       role.valueEnd < line.body.size() &&
                                       line.body[role.valueEnd] == ';' && !change.value->empty();
            line.body = line.body.substr(0, role.valueStart) + *change.value +
                        (beforeComment ? " " : "") + line.body.substr(role.valueEnd);
        }
        if (removed.contains(n)) {
            if (header && !change.value) emptiedHeaders.insert(*header);
            // The mark stays where the reader looks for it.
            if (n == 0 && line.body.starts_with(byteOrderMark))
                result.push_back({std::string(byteOrderMark), line.ending});
            continue;
        }
        if (roles[n].kind == Role::Kind::header) header = result.size();
        result.push_back(line);
        if (insertAfter == n) {
            if (result.back().ending.empty()) result.back().ending = newline;
            result.push_back({setting, newline});
        }
    }
    if (newSection) {
        if (!result.empty() && result.back().ending.empty()) result.back().ending = newline;
        if (!result.empty()) result.push_back({"", newline});
        result.push_back({"[" + change.section + "]", newline});
        result.push_back({setting, newline});
    }

    for (auto emptied = emptiedHeaders.rbegin(); emptied != emptiedHeaders.rend(); ++emptied)
        dropIfEmptied(result, *emptied);

    // What was written must read as asked, in the reader's own terms: the
    // key as changed and every other key as before (an indented line can
    // change hands when the line above it goes, for one).
    std::map<std::string, std::string> expected = readValues(roles);
    if (change.value)
        expected[target] = *change.value;
    else
        expected.erase(target);
    const std::map<std::string, std::string> found = readValues(readRoles(result));
    const auto changed = found.find(target);
    const bool readsBack = change.value ? changed != found.end() && changed->second == *change.value
                                        : changed == found.end();
    if (!unreadableStructure(result).empty() || !readsBack)
        return "cannot hold " + shown + " = " + change.value.value_or("(none)") +
               " so that it reads back";
    if (found != expected)
        return "cannot change " + shown + " without changing how another key reads";
    lines = std::move(result);
    return {};
}

} // namespace

IniEdit applyIniChanges(std::string_view text, const std::vector<IniChange>& changes) {
    std::vector<Line> lines = splitLines(text);
    if (std::string refusal = unreadableStructure(lines); !refusal.empty())
        return {std::nullopt, std::move(refusal)};
    const bool windowsEndings = !lines.empty() && lines.front().ending == "\r\n";
    const std::string newline = windowsEndings ? "\r\n" : "\n";
    for (const IniChange& change : changes)
        if (std::string refusal = applyOne(lines, change, newline); !refusal.empty())
            return {std::nullopt, std::move(refusal)};
    std::string result;
    for (const Line& line : lines)
        result += line.text();
    return {std::move(result), {}};
}

} // namespace vantreval
