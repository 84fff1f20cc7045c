#pragma once
// One INI settings file under assets/settings/, read once and answered with
// typed lookups that fall back to the caller's default. The player's copy of
// the file in the config directory, when there is one, overrides the shipped
// file key by key.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantreval {

class SettingsFile {
public:
    // Locates the file through the asset search, parses it and closes it.
    // A missing or unopenable file prints one line and leaves the reader empty.
    // Then lays the player's copy from configDirectory() over it.
    explicit SettingsFile(const std::string& relativePath);
    // The same with the player's copy taken from `userDirectory` (none when
    // empty) and its reports written to `messages`.
    SettingsFile(const std::string& relativePath, const std::filesystem::path& userDirectory,
                 std::ostream& messages);

    // Parses `text` as if it were a file's contents (no search, no message).
    static SettingsFile fromText(const std::string& text);

    // Lays the keys of `userFile` over the shipped ones. An absent file changes
    // nothing silently; an unreadable one, or a line that is not a setting, is
    // reported on one line to `messages`. A user value that a typed lookup
    // cannot use is reported there (once) and the shipped value answers.
    void addUserFile(const std::filesystem::path& userFile, std::ostream& messages);

    std::string getString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const;
    int32_t getInteger(const std::string& section, const std::string& name,
                       int32_t defaultValue) const;
    bool getBoolean(const std::string& section, const std::string& name, bool defaultValue) const;
    // Every key of `section` with its value (the player's over the shipped
    // one), names in lower case, in name order.
    std::vector<std::pair<std::string, std::string>> sectionKeys(const std::string& section) const;

    // 0: parsed cleanly; >0: first bad line; -1: not found or not openable.
    // Only the shipped file counts.
    int32_t parseError() const { return parseError_; }

    // The files read: the shipped one and the player's copy, where present.
    std::vector<std::filesystem::path> files() const;

private:
    using Values = std::map<std::string, std::string>;

    SettingsFile() = default;
    // The reader's parse of a file's bytes; its first bad line or 0.
    static int parseText(const std::string& text, Values& values);
    static int storePair(void* user, const char* section, const char* name, const char* value);
    static const std::string* find(const Values& values, const std::string& section,
                                   const std::string& name);
    // The user's value when `parse` accepts it, else the shipped one.
    template <typename T, typename Parse>
    std::optional<T> lookup(const std::string& section, const std::string& name, Parse parse,
                            const char* rule, const std::string& fallbackText) const;

    int32_t parseError_ = 0;
    Values values_;
    Values userValues_;
    std::string shippedFile_;
    std::string userFile_;
    std::ostream* messages_ = nullptr;
    mutable std::set<std::string> reported_;
};

// An integer written as in C (decimal, 0x hex, a leading 0 for octal) at the
// start of a settings value.
struct IntegerText {
    bool found = false;   // the text starts with a number
    bool whole = false;   // and nothing follows it
    bool inRange = false; // and it fits a long long
    long long value = 0;  // saturated at the long long range
};
IntegerText readIntegerText(const std::string& text);

// The whole text as an integer that fits a long long; none for anything
// else, since trailing text is a typo, not a value.
std::optional<long long> parseStrictInteger(const std::string& text);

// One line for a settings value that is replaced:
// "<owner>: <key> = <value> <problem>; using <replacement>".
void reportReplacedValue(std::ostream& messages, std::string_view owner, std::string_view key,
                         std::string_view value, std::string_view problem,
                         std::string_view replacement);

// The player's copy of a shipped settings file: "assets/settings/<name>" is
// <userDirectory>/<name>. Empty for any other path (a camera file named on
// the command line is the player's own already).
std::filesystem::path userSettingsPath(const std::string& relativePath,
                                       const std::filesystem::path& userDirectory);

} // namespace vantreval
