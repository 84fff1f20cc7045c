#pragma once
// The player's language: every text the player reads on screen goes through
// tr() (libc's gettext over the game's catalogues, domain "vantreval"), as a
// whole sentence whose variable parts are named placeholders ("{key}"), so a
// translation can put them where its grammar wants. The console's messages
// are the game's log for bug reports and stay English.
//
// The catalogue template is made by the build from every string marked with
// with tr or N_ under src (see po/README.md).
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a literal for the catalogue where it is kept untranslated (in a table)
// and translated where it is shown, by tr(variable).
#define N_(text) text

namespace vantreval {

inline constexpr const char* translationDomain = "vantreval";

// `english` in the chosen language; `english` itself when there is no
// translation (or before startTranslations).
const char* tr(const char* english);
std::string tr(const std::string& english);

using Placeholders = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Puts each value where "{name}" stands in `pattern`. A name without a value
// is left as it is written, so a catalogue's slip shows instead of vanishing.
std::string fillPlaceholders(std::string_view pattern, Placeholders values);

// tr() and then fillPlaceholders.
std::string trFill(const char* english, Placeholders values);

// An ImGui label or title in the chosen language with the English text as its
// id ("Pausiert###Paused"), so that a window or widget keeps its identity and
// its saved place in every language; the English text alone when untranslated.
std::string trLabel(const char* english);

// A figure with `decimals` places and always a '.', whatever the locale: the
// same text printf's "%.2f" gives under the C locale.
std::string figureText(double value, int decimals);

struct ShippedLanguage {
    const char* code; // a catalogue's name under the locale directory
    const char* name; // in its own language, as the options show it
};

// The languages the game ships catalogues for, English (the texts as written)
// first.
const std::vector<ShippedLanguage>& shippedLanguages();

// The locale directory: "locale" beside the executable (the build tree), else
// `installedRelative` from it (the install tree), else empty.
std::filesystem::path findLocaleDirectory(const std::filesystem::path& executableDirectory,
                                          const std::filesystem::path& installedRelative);

// Points gettext at `localeDirectory` and picks the language: `language`
// empty is the system's (its LC_MESSAGES locale and LANGUAGE), else a code
// with a catalogue there (the shipped ones, or one a translator is trying).
// Sets no locale category but LC_MESSAGES, so figures keep their '.'. A code
// without a catalogue is reported to `messages` and the system's language is
// used. Can be called again: texts are looked up anew.
void startTranslations(const std::filesystem::path& localeDirectory, std::string_view language,
                       std::ostream& messages);

} // namespace vantreval
