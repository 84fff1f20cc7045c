/*
 * Loads INI text into two maps, the shipped values and the user's own, and answers lookups from
 * both. The constructor reads the shipped file first and then a file of the same name in the
 * user's directory; fromText fills only the shipped map and opens no file. Text runs through
 * readTextLine into inih, which hands each pair to storePair. Lookups prefer the user's value,
 * then the shipped one, then the caller's default, and the typed ones report a user value that
 * does not parse.
 */
#include "framework/settings_file.h"

#include "framework/asset_locator.h"
#include "framework/checked_settings.h"
#include "framework/regular_file.h"
#include "framework/user_directories.h"

#include <ini.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

namespace vantreval {
namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Section "Video" and name "Width" give "video=width". Storing and searching both build their keys
// here, which is what makes lookups ignore case.
std::string makeKey(const std::string& section, const std::string& name) {
    return lowerAscii(section + "=" + name);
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
    // One byte is kept back for the terminating zero. With a size of 5, "width=1" and its line
    // feed arrive as "widt" and then "h=1" with the line feed.
    while (written + 1 < static_cast<size_t>(size) && cursor->offset < cursor->text->size()) {
        const char c = (*cursor->text)[cursor->offset++];
        buffer[written++] = c;
        if (c == '\n') break;
    }
    buffer[written] = '\0';
    return buffer;
}

const std::string_view shippedSettingsDirectory = "assets/settings/";

// getInteger's rule: like strtol with base 0, at least one character used,
// clamped to 32 bits.
std::optional<int32_t> parseInteger(const std::string& text) {
    // Trailing text is allowed, unlike in parseStrictInteger: "12px" gives 12, "0x10" gives 16,
    // and "3000000000" becomes 2147483647.
    const IntegerText parsed = readIntegerText(text);
    if (!parsed.found) return std::nullopt;
    if (parsed.value > INT32_MAX) return INT32_MAX;
    if (parsed.value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(parsed.value);
}

} // namespace

std::filesystem::path userSettingsPath(const std::string& relativePath,
                                       const std::filesystem::path& userDirectory) {
    // "assets/settings/game.ini" maps to game.ini in the user's directory. A path elsewhere or in
    // a subfolder gives an empty path, and the constructor then looks for no user file.
    if (userDirectory.empty() || !relativePath.starts_with(shippedSettingsDirectory)) return {};
    const std::string name = relativePath.substr(shippedSettingsDirectory.size());
    if (name.empty() || name.find('/') != std::string::npos) return {};
    return userDirectory / name;
}

SettingsFile::SettingsFile(const std::string& relativePath)
    : SettingsFile(relativePath, configDirectory(), std::cout) {}

SettingsFile::SettingsFile(const std::string& relativePath,
                           const std::filesystem::path& userDirectory, std::ostream& messages) {
    const std::string fullPath = findAssetFile(relativePath);
    const FileReading reading = fullPath.empty()
                                    ? FileReading{}
                                    : readRegularFile(fullPath, largestSettingsFileBytes,
                                                      "a settings file");
    // A bad line gives a positive result and the pairs that were stored are kept; only a negative
    // result is reported below as a failed load.
    if (reading.read()) {
        parseError_ = parseText(reading.bytes, values_);
        shippedFile_ = fullPath;
    } else {
        parseError_ = -1;
        if (reading.refused())
            messages << "Settings: " << fullPath << " " << reading.problem << std::endl;
    }
    if (parseError_ < 0) {
        messages << "ERROR: Failed to load '" << relativePath << "'. Using default values instead."
                 << std::endl;
    }
    const std::filesystem::path userFile = userSettingsPath(relativePath, userDirectory);
    if (!userFile.empty()) addUserFile(userFile, messages);
}

std::vector<std::filesystem::path> SettingsFile::files() const {
    std::vector<std::filesystem::path> files;
    if (!shippedFile_.empty()) files.emplace_back(shippedFile_);
    if (!userFile_.empty()) files.emplace_back(userFile_);
    return files;
}

void SettingsFile::addUserFile(const std::filesystem::path& userFile, std::ostream& messages) {
    const FileReading reading =
        readRegularFile(userFile, largestSettingsFileBytes, "a settings file");
    if (reading.outcome == FileReading::Outcome::missing) return;
    // Kept as a pointer for reports that later lookups make, so the stream must outlive them. The
    // path is set before the refusal check, so files() names a user file even when it was refused.
    messages_ = &messages;
    userFile_ = userFile.string();
    if (!reading.read()) {
        messages << "User settings: " << userFile_ << " " << reading.problem
                 << "; the shipped values stay" << std::endl;
        return;
    }
    // Read into a map of its own and then assigned, because storePair appends to a key that
    // already has a value.
    Values values;
    const int badLine = parseText(reading.bytes, values);
    if (badLine > 0)
        messages << "User settings: line " << badLine << " of " << userFile_
                 << " is not a setting and is ignored" << std::endl;
    for (auto& [key, value] : values)
        userValues_[key] = std::move(value);
}

SettingsFile SettingsFile::fromText(const std::string& text) {
    SettingsFile settings;
    settings.parseError_ = parseText(text, settings.values_);
    return settings;
}

int SettingsFile::parseText(const std::string& text, Values& values) {
    TextCursor cursor{&text, 0};
    return ini_parse_stream(readTextLine, &cursor, &SettingsFile::storePair, &values);
}

int SettingsFile::storePair(void* user, const char* section, const char* name, const char* value) {
    auto* values = static_cast<Values*>(user);
    // A key met again is joined to its earlier text with a line feed: values 1 and then 2 are
    // stored as two lines, which getInteger reads as 1.
    std::string& stored = (*values)[makeKey(section, name)];
    if (!stored.empty()) stored += '\n';
    stored += value;
    // inih takes a zero from this handler as an error on the line.
    return 1;
}

// Null means the key is absent, while a key with no text gives a pointer to an empty string. The
// pointer leads into the map, so it is good only while that entry stays.
const std::string* SettingsFile::find(const Values& values, const std::string& section,
                                      const std::string& name) {
    const auto it = values.find(makeKey(section, name));
    return it == values.end() ? nullptr : &it->second;
}

template <typename T, typename Parse>
std::optional<T> SettingsFile::lookup(const std::string& section, const std::string& name,
                                      Parse parse, const char* rule,
                                      const std::string& fallbackText) const {
    const std::string* shipped = find(values_, section, name);
    // A missing shipped key is parsed as empty text, so parse must return nothing for that: the
    // report below reads *shipped whenever there is a shipped value.
    const std::optional<T> shippedValue = parse(shipped ? *shipped : std::string());
    const std::string* user = find(userValues_, section, name);
    if (!user) return shippedValue;
    if (const std::optional<T> userValue = parse(*user)) return userValue;
    // insert() succeeds once per key, so a bad value is reported on its first lookup and not
    // again. With "abc" from the user and 800 shipped, getInteger reports the replacement and
    // returns 800.
    if (messages_ && reported_.insert(makeKey(section, name)).second)
        reportReplacedValue(*messages_, "User settings", "[" + section + "] " + name,
                            *user + " in " + userFile_, std::string("is not ") + rule,
                            shippedValue ? "the shipped value " + *shipped : fallbackText);
    return shippedValue;
}

std::string SettingsFile::getString(const std::string& section, const std::string& name,
                                    const std::string& defaultValue) const {
    // The user's text wins even when it is empty; nothing is checked or reported here.
    const std::string* value = find(userValues_, section, name);
    if (!value) value = find(values_, section, name);
    return value ? *value : defaultValue;
}

int32_t SettingsFile::getInteger(const std::string& section, const std::string& name,
                                 int32_t defaultValue) const {
    return lookup<int32_t>(section, name, parseInteger, "a whole number",
                           "the default " + std::to_string(defaultValue))
        .value_or(defaultValue);
}

IntegerText readIntegerText(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll() sets errno on overflow but never clears it, so an old ERANGE would be taken for
    // this text's. An overflowing number comes back as the nearest long long limit, which
    // parseInteger then clamps further.
    errno = 0;
    IntegerText result;
    result.value = std::strtoll(begin, &end, 0);
    result.found = end != begin;
    result.whole = result.found && *end == '\0';
    result.inRange = result.found && errno != ERANGE;
    return result;
}

std::optional<long long> parseStrictInteger(const std::string& text) {
    const IntegerText parsed = readIntegerText(text);
    // Leading spaces pass but a trailing one is enough to refuse, since whole requires the number
    // to reach the end of the text.
    if (!parsed.whole || !parsed.inRange) return std::nullopt;
    return parsed.value;
}

void reportReplacedValue(std::ostream& messages, std::string_view owner, std::string_view key,
                         std::string_view value, std::string_view problem,
                         std::string_view replacement) {
    messages << owner << ": " << key << " = " << value << " " << problem << "; using "
             << replacement << std::endl;
}

std::vector<std::pair<std::string, std::string>>
SettingsFile::sectionKeys(const std::string& section) const {
    // The keys are sorted, so a section's entries lie together, starting at the first with its
    // prefix. The user's map comes second and overwrites: shipped width 800 and height 600 with a
    // user width of 1024 give height 600 and width 1024. Names come back in lower case.
    const std::string prefix = makeKey(section, "");
    Values merged;
    for (const Values* values : {&values_, &userValues_})
        for (auto it = values->lower_bound(prefix); it != values->end() && it->first.starts_with(prefix); ++it)
            merged[it->first.substr(prefix.size())] = it->second;
    return {merged.begin(), merged.end()};
}

bool SettingsFile::getBoolean(const std::string& section, const std::string& name,
                              bool defaultValue) const {
    return lookup<bool>(section, name, parseSettingBoolean, "true or false",
                        std::string("the default ") + (defaultValue ? "true" : "false"))
        .value_or(defaultValue);
}

} // namespace vantreval
