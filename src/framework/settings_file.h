#pragma once
// One INI settings file under assets/settings/, read once and answered with
// typed lookups that fall back to the caller's default.
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vantreval {

class SettingsFile {
public:
    // Locates the file through the asset search, parses it and closes it.
    // A missing or unopenable file prints one line and leaves the reader empty.
    explicit SettingsFile(const std::string& relativePath);

    // Parses `text` as if it were a file's contents (no search, no message).
    static SettingsFile fromText(const std::string& text);

    std::string getString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const;
    int32_t getInteger(const std::string& section, const std::string& name,
                       int32_t defaultValue) const;
    bool getBoolean(const std::string& section, const std::string& name, bool defaultValue) const;

    // 0: parsed cleanly; >0: first bad line; -1: not found or not openable.
    int32_t parseError() const { return parseError_; }

private:
    SettingsFile() = default;
    static int storePair(void* user, const char* section, const char* name, const char* value);
    const std::string* find(const std::string& section, const std::string& name) const;

    int32_t parseError_ = 0;
    std::map<std::string, std::string> values_;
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

} // namespace vantreval
