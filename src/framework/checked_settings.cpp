/*
 * Parses setting texts strictly and writes a value to the caller's variable only once it has
 * passed. Each read method fetches the key's text, returns quietly when it is empty, then parses
 * and checks it. Whatever fails goes through reject, which prints one line and leaves the variable
 * alone.
 */
#include "framework/checked_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <sstream>

namespace vantreval {

std::optional<float> parseSettingReal(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an older ERANGE would reject a
    // good number.
    errno = 0;
    const float value = std::strtof(begin, &end);
    // Refuses text with no number, leftovers as in "1.5x", overflow as in "1e50", and "inf" or
    // "nan", which strtof itself accepts.
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> parseSettingBoolean(const std::string& text) {
    std::string value = text;
    for (char& c : value)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (value == "true" || value == "yes" || value == "on" || value == "1") return true;
    if (value == "false" || value == "no" || value == "off" || value == "0") return false;
    return std::nullopt;
}

// The file and the stream are kept as references and must outlive this object.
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
    // The int limits come before the caller's rule, so 3000000000 is rejected without reaching
    // valid and the cast below cannot lose digits.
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
    // A stream prints 0.25 as "0.25", where std::to_string would give "0.250000".
    std::ostringstream fallback;
    fallback << target;
    reject(key, value, rule, fallback.str());
    return false;
}

// The fallback is only text for the message; the caller has to keep it in line with what target
// holds.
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

void CheckedSettings::reject(const char* key, const std::string& text, const std::string& rule,
                             const std::string& fallback) {
    reportReplacedValue(messages_, label_, key, text, "is not " + rule, fallback);
}

} // namespace vantreval
