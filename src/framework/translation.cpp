/*
 * Looks up on-screen texts through gettext and fills in their named placeholders.
 * startTranslations chooses the language through the process's LANGUAGE variable and message
 * locale, then binds the catalogues; tr and the helpers built on it depend on that process-wide
 * state. The English text is itself the lookup key, so an untranslated text comes back unchanged.
 */
#include "framework/translation.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <libintl.h>
#include <optional>
#include <ostream>

namespace vantreval {

const char* tr(const char* english) {
    // An empty msgid is the catalogue's header: never look it up.
    if (english == nullptr || english[0] == '\0') return english;
    // The result is the argument itself or text that gettext owns, so callers must not free or
    // change it.
    return dgettext(translationDomain, english);
}

std::string tr(const std::string& english) {
    return tr(english.c_str());
}

std::string fillPlaceholders(std::string_view pattern, Placeholders values) {
    std::string filled;
    filled.reserve(pattern.size());
    size_t at = 0;
    // For "FPS: {fps}" with fps = "60.0", "FPS: " is copied, the braces are found at 5 and 9,
    // "60.0" is appended and the scan resumes at 10. Inserted values are not scanned again, so
    // braces inside them stay literal.
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at);
        const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) break;
        filled.append(pattern, at, open - at);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const auto& pair) { return pair.first == name; });
        if (value != values.end())
            filled.append(value->second);
        else
            filled.append(pattern, open, close + 1 - open);
        at = close + 1;
    }
    filled.append(pattern, at, std::string_view::npos);
    return filled;
}

std::string trFill(const char* english, Placeholders values) {
    return fillPlaceholders(tr(english), values);
}

std::string trLabel(const char* english) {
    const char* shown = tr(english);
    // Compared by content, not by pointer, so a translation spelled like the English also gives
    // the plain label.
    if (std::strcmp(shown, english) == 0) return english;
    return std::string(shown) + "###" + english;
}

std::string figureText(double value, int decimals) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // A value too long for the buffer, such as 1e70 with its 71 digits, gives "?" rather than a
    // cut figure.
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("?");
}

const std::vector<ShippedLanguage>& shippedLanguages() {
    static const std::vector<ShippedLanguage> languages = {
        {"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}, {"fr", "Français"}};
    return languages;
}

std::filesystem::path findLocaleDirectory(const std::filesystem::path& executableDirectory,
                                          const std::filesystem::path& installedRelative) {
    std::error_code error;
    // An empty executableDirectory would turn "locale" into a path relative to the working
    // directory, so it finds nothing.
    for (const std::filesystem::path& candidate :
         {executableDirectory / "locale", executableDirectory / installedRelative})
        if (!executableDirectory.empty() && std::filesystem::is_directory(candidate, error))
            return candidate.lexically_normal();
    return {};
}

void startTranslations(const std::filesystem::path& localeDirectory, std::string_view language,
                       std::ostream& messages) {
    std::error_code error;
    // The code must be a single folder name, hence no '/'. With the error argument, a failed file
    // check counts as no catalogue instead of throwing.
    const bool catalogued =
        !language.empty() && language.find('/') == std::string_view::npos &&
        std::filesystem::is_regular_file(
            localeDirectory / language / "LC_MESSAGES" / (std::string(translationDomain) + ".mo"),
            error);
    // English is the texts as written: it needs no catalogue.
    const bool shipped = std::any_of(shippedLanguages().begin(), shippedLanguages().end(),
                                     [language](const ShippedLanguage& l) { return language == l.code; });
    if (!language.empty() && !catalogued && !shipped) {
        messages << "Settings: language = " << language
                 << " is not a language with a catalogue; using the system's" << std::endl;
        language = {};
    }
    // Only the messages' category follows the system: figures and the
    // character classes keep what the rest of the game set.
    // The player's own LANGUAGE, kept while a choice of ours stands in for it.
    static bool choiceSet = false;
    static std::optional<std::string> playersLanguage;
    // Back to the system's language: LANGUAGE is put back, or removed if it was not set, and the
    // next choice saves it afresh.
    if (choiceSet && language.empty()) {
        if (playersLanguage)
            setenv("LANGUAGE", playersLanguage->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        choiceSet = false;
    }
    // An earlier choice may have left C.UTF-8 here; "" asks for the environment's locale again.
    // Null means that locale could not be set, and is treated as C below.
    const char* system = std::setlocale(LC_MESSAGES, "");
    if (!language.empty()) {
        // gettext reads LANGUAGE only when the messages' locale is not C.
        const std::string now = system ? system : "C";
        if (now == "C" || now == "POSIX") std::setlocale(LC_MESSAGES, "C.UTF-8");
        // Saved only at the first choice: going from "de" to "fr", a second save would take "de"
        // for the player's own value.
        if (!choiceSet) {
            const char* before = std::getenv("LANGUAGE");
            playersLanguage = before ? std::optional<std::string>(before) : std::nullopt;
            choiceSet = true;
        }
        setenv("LANGUAGE", std::string(language).c_str(), 1);
    }
    if (!localeDirectory.empty())
        bindtextdomain(translationDomain, localeDirectory.c_str());
    bind_textdomain_codeset(translationDomain, "UTF-8");
    // Setting the domain again makes gettext forget the texts it looked up.
    textdomain(translationDomain);
}

} // namespace vantreval
