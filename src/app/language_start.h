#pragma once
// The language the player chose in the options ([window] language of
// window.ini: a shipped language's code, or absent for the system's), set up
// once at the start: a change in the options applies at the next start.
#include "framework/settings_file.h"

#include <iosfwd>
#include <string>

namespace vantreval {

inline constexpr const char* languageKey = "language";

std::string readLanguageSetting(const SettingsFile& window);

// Finds the catalogues ($TEXTDOMAINDIR, else beside the executable in the
// build tree, else in the install tree) and starts gettext on them.
void startPlayerLanguage(const SettingsFile& window, std::ostream& messages);

} // namespace vantreval
