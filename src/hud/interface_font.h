#pragma once
// The characters the HUD's font draws: ImGui's own font's ASCII and Latin-1,
// with Latin Extended-A and the replacement character (which ImGui draws for
// any character it lacks) merged in from the fallback font. A catalogue's
// text in a character outside them would show as the replacement.
#include <imgui.h>

namespace vantreval {

// For ImGui's atlas: the merged part's ranges, in pairs, ending in 0.
inline constexpr ImWchar mergedFontRanges[] = {0x0100, 0x017F, 0xFFFD, 0xFFFD, 0};

bool interfaceFontCovers(char32_t c);

// Names once on the console each character of `text` that the font in use
// lacks ("HUD: no glyph for U+0416 in the interface's font; drawn as a
// replacement"): ImGui draws its replacement without a word.
void reportMissingGlyphs(const char* text);

} // namespace vantreval
