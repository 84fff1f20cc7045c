/*
 * Two separate answers to whether a character can be drawn: the first compares it with fixed
 * ranges and needs no ImGui context, the second asks the font in use.
 */
#include "hud/interface_font.h"

#include <imgui_internal.h>

#include <iomanip>
#include <iostream>
#include <set>

namespace vantreval {

bool interfaceFontCovers(char32_t c) {
    if (c >= 0x20 && c <= 0xFF) return true; // ImGui's own font
    // The table is read in pairs up to its closing 0: U+0153 falls in the first pair, U+0416 in
    // neither.
    for (const ImWchar* range = mergedFontRanges; range[0] != 0; range += 2)
        if (c >= range[0] && c <= range[1]) return true;
    return false;
}

void reportMissingGlyphs(const char* text) {
    // Kept for the whole run, so a later font or text doesn't repeat a report.
    static std::set<unsigned int> reported;
    const ImFont* font = ImGui::GetFont();
    if (!font) return;
    for (const char* at = text; *at;) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, at, nullptr);
        if (length <= 0) break;
        at += length;
        if (c < 0x20 || font->FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
        if (!reported.insert(c).second) continue;
        std::cout << "HUD: no glyph for U+" << std::hex << std::uppercase << std::setw(4)
                  << std::setfill('0') << c << std::dec << std::nouppercase << std::setfill(' ')
                  << " in the interface's font; drawn as a replacement" << std::endl;
    }
}

} // namespace vantreval
