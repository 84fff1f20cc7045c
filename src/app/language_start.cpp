#include "app/language_start.h"

#include "framework/asset_locator.h"
#include "framework/translation.h"

#ifndef VANTREVAL_LOCALE_FROM_GAME
#define VANTREVAL_LOCALE_FROM_GAME "../../share/locale"
#endif

namespace vantreval {

std::string readLanguageSetting(const SettingsFile& window) {
    return window.getString("window", languageKey, "");
}

void startPlayerLanguage(const SettingsFile& window, std::ostream& messages) {
    const std::filesystem::path locale =
        findLocaleDirectory(executableDirectory(), VANTREVAL_LOCALE_FROM_GAME);
    startTranslations(locale, readLanguageSetting(window), messages);
}

} // namespace vantreval
