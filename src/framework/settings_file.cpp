#include "framework/settings_file.h"

#include "framework/asset_locator.h"
#include "framework/checked_settings.h"

#include <ini.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace vantreval {
namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string makeKey(const std::string& section, const std::string& name) {
    return lowerAscii(section + "=" + name);
}

char* readFileLine(char* buffer, int size, void* stream) {
    return std::fgets(buffer, size, static_cast<std::FILE*>(stream));
}

// Serves a string to inih piece by piece, the way fgets serves a file: up to
// size-1 bytes, ending after a line feed.
struct TextCursor {
    const std::string* text;
    size_t offset;
};

char* readTextLine(char* buffer, int size, void* stream) {
    auto* cursor = static_cast<TextCursor*>(stream);
    if (size <= 1 || cursor->offset >= cursor->text->size()) return nullptr;
    size_t written = 0;
    while (written + 1 < static_cast<size_t>(size) && cursor->offset < cursor->text->size()) {
        const char c = (*cursor->text)[cursor->offset++];
        buffer[written++] = c;
        if (c == '\n') break;
    }
    buffer[written] = '\0';
    return buffer;
}

} // namespace

SettingsFile::SettingsFile(const std::string& relativePath) {
    const std::string fullPath = findAssetFile(relativePath);
    std::FILE* file = fullPath.empty() ? nullptr : std::fopen(fullPath.c_str(), "r");
    if (file) {
        parseError_ = ini_parse_stream(readFileLine, file, &SettingsFile::storePair, this);
        std::fclose(file);
    } else {
        parseError_ = -1;
    }
    if (parseError_ < 0) {
        std::cout << "ERROR: Failed to load '" << relativePath << "'. Using default values instead."
                  << std::endl;
    }
}

SettingsFile SettingsFile::fromText(const std::string& text) {
    SettingsFile settings;
    TextCursor cursor{&text, 0};
    settings.parseError_ =
        ini_parse_stream(readTextLine, &cursor, &SettingsFile::storePair, &settings);
    return settings;
}

int SettingsFile::storePair(void* user, const char* section, const char* name, const char* value) {
    auto* self = static_cast<SettingsFile*>(user);
    std::string& stored = self->values_[makeKey(section, name)];
    if (!stored.empty()) stored += '\n';
    stored += value;
    return 1;
}

const std::string* SettingsFile::find(const std::string& section, const std::string& name) const {
    const auto it = values_.find(makeKey(section, name));
    return it == values_.end() ? nullptr : &it->second;
}

std::string SettingsFile::getString(const std::string& section, const std::string& name,
                                    const std::string& defaultValue) const {
    const std::string* value = find(section, name);
    return value ? *value : defaultValue;
}

int32_t SettingsFile::getInteger(const std::string& section, const std::string& name,
                                 int32_t defaultValue) const {
    const std::string text = getString(section, name, "");
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 0);
    if (end == begin) return defaultValue;
    if (parsed > INT32_MAX) return INT32_MAX;
    if (parsed < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(parsed);
}

bool SettingsFile::getBoolean(const std::string& section, const std::string& name,
                              bool defaultValue) const {
    return parseSettingBoolean(getString(section, name, "")).value_or(defaultValue);
}

} // namespace vantreval
