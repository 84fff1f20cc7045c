/*
 * Turns a catalogue template into a catalogue of stretched, accented texts. pseudoCatalogue reads
 * the template line by line, gathers each msgid over its continuation lines, and writes it back
 * with pseudoText's version as the msgstr. Quoted strings are unescaped on reading and escaped
 * again on writing, so the accenting works on the real text and not on its escapes.
 */
#include "support/pseudo_language.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace vantreval::testing {
namespace {

// Each letter's accented twin, as UTF-8; a letter missing stays itself.
const std::map<char, const char*>& accents() {
    static const std::map<char, const char*> table = {
        {'a', "\u0101"}, {'c', "\u00e7"}, {'d', "\u010f"}, {'e', "\u0113"}, {'g', "\u011f"},
        {'h', "\u0125"}, {'i', "\u00ef"}, {'j', "\u0135"}, {'k', "\u0137"}, {'l', "\u0142"},
        {'n', "\u00f1"}, {'o', "\u00f6"}, {'r', "\u0155"}, {'s', "\u0161"}, {'t', "\u0163"},
        {'u', "\u00fc"}, {'w', "\u0175"}, {'y', "\u00ff"}, {'z', "\u017e"}, {'A', "\u00c5"},
        {'C', "\u00c7"}, {'D', "\u010e"}, {'E', "\u00c9"}, {'G', "\u011e"}, {'I', "\u00cf"},
        {'L', "\u0141"}, {'N', "\u00d1"}, {'O', "\u00d6"}, {'R', "\u0154"}, {'S', "\u0160"},
        {'T', "\u0162"}, {'U', "\u00dc"}, {'Y', "\u00dd"}, {'Z', "\u017d"}};
    return table;
}

// The length of a placeholder ("{key}") or printf directive ("%.2f") at `at`, or 0.
size_t keptAt(std::string_view text, size_t at) {
    // A brace that is never closed is ordinary text.
    if (text[at] == '{') {
        const size_t close = text.find('}', at);
        return close == std::string_view::npos ? 0 : close + 1 - at;
    }
    if (text[at] != '%' || at + 1 >= text.size()) return 0;
    // Skips flags, width and precision, then counts the conversion letter: for "%.2f" `end` stops
    // at the f, index 3, and the length is 4. "%%" gives 2.
    size_t end = at + 1;
    while (end < text.size() && std::string_view("-+ #0123456789.*").find(text[end]) !=
                                    std::string_view::npos)
        ++end;
    return end < text.size() ? end + 1 - at : 0;
}

// The inverse of unescaped for quotes, backslashes and newlines; a newline has to become two
// characters because a .po string cannot run over a line end.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// A backslash at the very end has nothing to escape and is kept.
std::string unescaped(std::string_view body) {
    std::string text;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size()) {
            const char next = body[++i];
            text += next == 'n' ? '\n' : next;
        } else {
            text += body[i];
        }
    }
    return text;
}

} // namespace

std::string pseudoText(std::string_view english) {
    std::string shown;
    for (size_t i = 0; i < english.size();) {
        if (const size_t kept = keptAt(english, i)) {
            shown.append(english.substr(i, kept));
            i += kept;
            continue;
        }
        const auto accented = accents().find(english[i]);
        shown += accented != accents().end() ? accented->second : std::string(1, english[i]);
        ++i;
    }
    // 40 % more characters, of a common width, after a space.
    const auto extra = static_cast<size_t>(std::ceil(0.4 * static_cast<double>(english.size())));
    // The count is of bytes, placeholders included. Only an empty text gives 0 and stays empty.
    if (extra == 0) return shown;
    static const char* const filler[] = {"\u00e4", "\u00f6", "\u00fc", "\u0161", "\u017e"};
    shown += ' ';
    // Starts at 1 because the space is the first extra character: 12 bytes give ceil(4.8) = 5, the
    // space and four letters.
    for (size_t i = 1; i < extra; ++i)
        shown += filler[i % 5];
    return shown;
}

std::string pseudoCatalogue(const std::string& templateText) {
    std::ostringstream po;
    po << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
          "\"Language: xx\\n\"\n\n";
    std::istringstream lines(templateText);
    std::string line, id;
    bool inId = false;
    const auto flush = [&] {
        // An empty id is the template's own header entry, or the state before the first msgid; the
        // header is already written above.
        if (!id.empty())
            po << "msgid \"" << escaped(id) << "\"\nmsgstr \"" << escaped(pseudoText(id))
               << "\"\n\n";
        id.clear();
    };
    while (std::getline(lines, line)) {
        // First and last quote of the line, so escaped quotes in between stay in the body.
        const size_t open = line.find('"'), close = line.rfind('"');
        const std::string body =
            open != std::string::npos && close > open ? line.substr(open + 1, close - open - 1) : "";
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            id = unescaped(body);
            inId = true;
        } else if (line.rfind("msgstr", 0) == 0) {
            // From here quoted lines continue the msgstr and must not be added to the id.
            inId = false;
        } else if (inId && !line.empty() && line[0] == '"') {
            id += unescaped(body);
        }
    }
    // No further msgid follows the last entry to write it out.
    flush();
    return po.str();
}

std::filesystem::path pseudoLocaleDirectory() {
    return std::filesystem::path(VANTREVAL_BINARY_DIR) / "test-locale";
}

} // namespace vantreval::testing
