/*
 * Keeps one list of noted texts in call order, each measured with ImGui's current font, so the
 * note functions need an open window. The list grows until clearDrawnTexts empties it.
 */
#include "hud/drawn_texts.h"

#include "hud/interface_font.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

namespace vantreval {
namespace {
std::vector<DrawnText> texts; // there is one overlay
} // namespace

void noteDrawnText(const char* label, float room) {
    // The search also stops at "###", so "Pausiert###Paused" is noted and measured as "Pausiert".
    const char* end = std::strstr(label, "##");
    const std::string shown =
        end ? std::string(label, static_cast<size_t>(end - label)) : std::string(label);
    texts.push_back({shown, ImGui::CalcTextSize(shown.c_str()).x, room});
    reportMissingGlyphs(shown.c_str());
}

void noteWindowTitle() {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->Flags & ImGuiWindowFlags_NoTitleBar) return;
    const ImGuiStyle& style = ImGui::GetStyle();
    // A bar 200 wide with padding 4, font size 13 and inner spacing 4 leaves 200 - 8 - 17 = 175.
    float room = window->TitleBarRect().GetWidth() - 2.0f * style.FramePadding.x;
    if (!(window->Flags & ImGuiWindowFlags_NoCollapse))
        room -= ImGui::GetFontSize() + style.ItemInnerSpacing.x; // the fold arrow
    const char* end = std::strstr(window->Name, "##");
    const std::string title = end ? std::string(window->Name, static_cast<size_t>(end - window->Name))
                                  : std::string(window->Name);
    texts.push_back({title, ImGui::CalcTextSize(title.c_str()).x, room});
}

const std::vector<DrawnText>& drawnTexts() {
    return texts;
}

void clearDrawnTexts() {
    texts.clear();
}

} // namespace vantreval
