#pragma once
// The settings reader's own view of an INI text, for holding the editor to
// it: what every key reads as before and after a change.
#include "framework/ini_edit.h"

#include <ini.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantreval::testing {

// Every key the reader stores ("section=name" in lower case) with its value,
// read with the library's parser line by line as the game reads a file.
inline std::map<std::string, std::string> readerValues(std::string_view text) {
    struct Cursor {
        std::string_view text;
    } cursor{text};
    const auto serve = [](char* buffer, int size, void* stream) -> char* {
        auto* c = static_cast<Cursor*>(stream);
        if (c->text.empty() || size < 2) return nullptr;
        size_t n = 0;
        while (n + 1 < static_cast<size_t>(size) && n < c->text.size()) {
            buffer[n] = c->text[n];
            if (buffer[n++] == '\n') break;
        }
        buffer[n] = '\0';
        c->text.remove_prefix(n);
        return buffer;
    };
    const auto store = [](void* user, const char* section, const char* name,
                          const char* value) -> int {
        std::string key = std::string(section) + "=" + name;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        std::string& stored = (*static_cast<std::map<std::string, std::string>*>(user))[key];
        if (!stored.empty()) stored += '\n';
        stored += value;
        return 1;
    };
    std::map<std::string, std::string> values;
    ini_parse_stream(serve, &cursor, store, &values);
    return values;
}

// Empty when `after` reads as `before` with `changes` made and nothing else;
// else the first key that reads otherwise.
inline std::string readBackDifference(std::string_view before, std::string_view after,
                                      const std::vector<IniChange>& changes) {
    std::map<std::string, std::string> expected = readerValues(before);
    for (const IniChange& change : changes) {
        std::string key = change.section + "=" + change.key;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        if (change.value)
            expected[key] = *change.value;
        else
            expected.erase(key);
    }
    const std::map<std::string, std::string> found = readerValues(after);
    for (const auto& [key, value] : expected) {
        const auto it = found.find(key);
        if (it == found.end()) return key + " is gone (it should read \"" + value + "\")";
        if (it->second != value)
            return key + " reads \"" + it->second + "\", not \"" + value + "\"";
    }
    for (const auto& [key, value] : found)
        if (!expected.contains(key)) return key + " appeared, reading \"" + value + "\"";
    return {};
}

} // namespace vantreval::testing
