#pragma once
// Strict reading of one section of a settings file: an absent or empty key
// keeps the caller's value; a value that is not usable is reported on one
// line ("LABEL: key = text is not RULE; using FALLBACK") and keeps it too.
#include "framework/settings_file.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace vantreval {

// The whole text must be the value: trailing characters make it unusable.
// Figures are read and written with a '.' whatever the locale: a file must
// mean the same on every machine.
std::optional<double> parseSettingNumber(const std::string& text); // finite only
std::optional<float> parseSettingReal(const std::string& text);    // finite only
std::optional<bool> parseSettingBoolean(const std::string& text); // true/yes/on/1, false/...
// The shortest text that reads back as `value` ("0.5", "3", "1e-05").
std::string formatSettingReal(float value);
// `value` with exactly `decimals` figures after the point.
std::string formatSettingFixed(double value, int decimals);

class CheckedSettings {
public:
    CheckedSettings(const SettingsFile& file, std::string section, std::string label,
                    std::ostream& messages);

    // Each returns whether the key held a usable value (and `target` took it).
    bool readInteger(const char* key, int& target, const std::string& rule,
                     const std::function<bool(long long)>& valid);
    bool readReal(const char* key, float& target, const std::string& rule,
                  const std::function<bool(float)>& valid);
    // `fallback` names what stays in force when the value is unusable.
    bool readBoolean(const char* key, bool& target, const std::string& fallback);

private:
    std::string text(const char* key) const;
    void reject(const char* key, const std::string& text, const std::string& rule,
                const std::string& fallback);

    const SettingsFile& file_;
    std::string section_;
    std::string label_;
    std::ostream& messages_;
};

} // namespace vantreval
