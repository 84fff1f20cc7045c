#include "app/language_start.h"

#include "framework/asset_locator.h"
#include "framework/translation.h"

#include <cstdlib>

#ifndef VANTREVAL_LOCALE_FROM_GAME
#define VANTREVAL_LOCALE_FROM_GAME "../../share/locale"
#endif

namespace vantreval {

std::string readLanguageSetting(const SettingsFile& window) {
    return window.getString("window", languageKey, "");
}

void startPlayerLanguage(const SettingsFile& window, std::ostream& messages) {
    // TEXTDOMAINDIR, as gettext's own tools read it, points at a translator's
    // catalogues (and the tests' pseudo-language).
    const char* chosen = std::getenv("TEXTDOMAINDIR");
    const std::filesystem::path locale =
        chosen && *chosen ? std::filesystem::path(chosen)
                          : findLocaleDirectory(executableDirectory(), VANTREVAL_LOCALE_FROM_GAME);
    startTranslations(locale, readLanguageSetting(window), messages);
}

} // namespace vantreval
