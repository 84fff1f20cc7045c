/*
 * Parses setting texts strictly and writes only accepted values into the caller's variables. Each
 * read fetches the text, parses it, checks it and then either stores it or reports the rejection.
 * The target must hold its default beforehand, because a missing, empty or rejected value leaves
 * it alone. False therefore means "not replaced", and only a rejection prints a message.
 */
#include "framework/checked_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace vantreval {

std::optional<double> parseSettingNumber(const std::string& text) {
    // from_chars, unlike strtod, never looks at the locale.
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        // from_chars takes no plus sign, so it is skipped by hand; without this check "+-5" would
        // then pass as -5.
        if (begin != end && (*begin == '-' || *begin == '+')) return std::nullopt;
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up, so "0.5x" fails, and so do "inf" and "nan", which from_chars
    // accepts.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> parseSettingReal(const std::string& text) {
    const std::optional<double> value = parseSettingNumber(text);
    // A double such as 1e39 is finite but too large for a float, and converting it would be
    // undefined.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

// Gives the shortest text that reads back as the same float, so 0.8f appears as 0.8 in messages.
std::string formatSettingReal(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatSettingFixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A number too long for the buffer, such as 1e70, gives "0".
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

std::optional<bool> parseSettingBoolean(const std::string& text) {
    std::string value = text;
    for (char& c : value)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (value == "true" || value == "yes" || value == "on" || value == "1") return true;
    if (value == "false" || value == "no" || value == "off" || value == "0") return false;
    return std::nullopt;
}

CheckedSettings::CheckedSettings(const SettingsFile& file, std::string section, std::string label,
                                 std::ostream& messages)
    : file_(file), section_(std::move(section)), label_(std::move(label)), messages_(messages) {}

std::string CheckedSettings::text(const char* key) const {
    return file_.getString(section_, key, "");
}

bool CheckedSettings::readInteger(const char* key, int& target, const std::string& rule,
                                  const std::function<bool(long long)>& valid) {
    const std::string value = text(key);
    if (value.empty()) return false;
    const std::optional<long long> parsed = parseStrictInteger(value);
    // The range is checked before narrowing, so 3000000000 is rejected and does not wrap; `valid`
    // sees only values that fit an int.
    if (parsed && *parsed >= std::numeric_limits<int>::min() &&
        *parsed <= std::numeric_limits<int>::max() && valid(*parsed)) {
        target = static_cast<int>(*parsed);
        return true;
    }
    reject(key, value, rule, std::to_string(target));
    return false;
}

bool CheckedSettings::readReal(const char* key, float& target, const std::string& rule,
                               const std::function<bool(float)>& valid) {
    const std::string value = text(key);
    if (value.empty()) return false;
    const std::optional<float> parsed = parseSettingReal(value);
    if (parsed && valid(*parsed)) {
        target = *parsed;
        return true;
    }
    reject(key, value, rule, formatSettingReal(target));
    return false;
}

bool CheckedSettings::readBoolean(const char* key, bool& target, const std::string& fallback) {
    const std::string value = text(key);
    if (value.empty()) return false;
    const std::optional<bool> parsed = parseSettingBoolean(value);
    if (parsed) {
        target = *parsed;
        return true;
    }
    reject(key, value, "true or false", fallback);
    return false;
}

// The rule completes the phrase "is not ...", so callers pass a noun phrase such as "a volume from
// 0 to 1".
void CheckedSettings::reject(const char* key, const std::string& text, const std::string& rule,
                             const std::string& fallback) {
    reportReplacedValue(messages_, label_, key, text, "is not " + rule, fallback);
}

} // namespace vantreval
