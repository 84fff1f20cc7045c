#pragma once
// A pseudo-language made from the catalogue template: every text with its
// letters accented (Latin-1 and Latin Extended-A, as the shipped languages
// may need) and 40 % longer, its placeholders and printf directives kept, so
// that a panel too narrow for a translation, or a glyph a font lacks, shows.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantreval::testing {

inline constexpr const char* pseudoLanguage = "xx";

std::string pseudoText(std::string_view english);

// The .po catalogue of the pseudo-language for every entry of `templateText`.
std::string pseudoCatalogue(const std::string& templateText);

// Where the suite's build compiled it: build/test-locale (xx/LC_MESSAGES/vantreval.mo).
std::filesystem::path pseudoLocaleDirectory();

} // namespace vantreval::testing
