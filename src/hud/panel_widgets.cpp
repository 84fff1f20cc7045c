/*
 * Wraps ImGui's button and slider so that a focused one also answers Enter or the arrows, and
 * shrinks a panel's font and spaces by a common factor. The widget functions draw first and then
 * ask ImGui about the last item, so no other item may come between the two steps. fittedFontScale
 * works out the factor that fontScaleFromTheStart and PanelSpaces apply.
 */
#include "hud/panel_widgets.h"

#include "hud/drawn_texts.h"
#include "hud/hud.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace vantreval {
namespace {

// The item just drawn has the keyboard or pad focus, shown as such: when
// Space would act on it.
bool navigatedTo() {
    const ImGuiContext& g = *GImGui;
    return ImGui::IsItemFocused() && !g.NavDisableHighlight && g.ActiveId == 0;
}

bool enterPressed() {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
           ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false);
}

} // namespace

bool panelButton(const char* label, const ImVec2& size) {
    const bool clicked = ImGui::Button(label, size);
    noteDrawnText(label, ImGui::GetItemRectSize().x - 2.0f * ImGui::GetStyle().FramePadding.x);
    // ImGui::Button turns down a disabled button itself; the Enter path goes round it and needs
    // its own check.
    const bool disabled = (ImGui::GetItemFlags() & ImGuiItemFlags_Disabled) != 0;
    return clicked || (!disabled && navigatedTo() && enterPressed());
}

bool panelSlider(const char* id, float& value, float low, float high, float step,
                 const char* format) {
    bool changed =
        ImGui::SliderFloat(id, &value, low, high, format, ImGuiSliderFlags_AlwaysClamp);
    if (!navigatedTo()) return changed;
    ImGuiContext& g = *GImGui;
    // The focus would leave sideways: the arrow steps the value instead.
    if (g.NavMoveSubmitted && (g.NavMoveDir == ImGuiDir_Left || g.NavMoveDir == ImGuiDir_Right)) {
        const float direction = g.NavMoveDir == ImGuiDir_Left ? -1.0f : 1.0f;
        ImGui::NavMoveRequestCancel();
        // At 0.95, with a step of 0.1 and a high of 1.0, the value stops at 1.0; a further press
        // there reports no change.
        const float stepped = std::clamp(value + direction * step, low, high);
        changed = changed || stepped != value;
        value = stepped;
    }
    return changed;
}

float fittedFontScale(float wanted, float baseFontSize) {
    const float smallest = 0.7f / interfaceScaleInUse();
    // At interface scale 1 and a base of 20 pixels, 0.83 gives floor(16.6) / 20 = 0.8.
    return std::floor(std::clamp(wanted, smallest, 1.0f) * baseFontSize) / baseFontSize;
}

void fontScaleFromTheStart(const char* title, float fit) {
    // Before the window's first Begin there is none to find, and nothing is set.
    if (ImGuiWindow* window = ImGui::FindWindowByName(title)) window->FontWindowScale = fit;
}

PanelSpaces::PanelSpaces(float fit, bool window) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Counts its pushes, so that the destructor pops just as many.
    const auto push = [this, fit](ImGuiStyleVar var, ImVec2 v) {
        ImGui::PushStyleVar(var, ImVec2(std::floor(v.x * fit), std::floor(v.y * fit)));
        ++count_;
    };
    if (window) push(ImGuiStyleVar_WindowPadding, style.WindowPadding);
    push(ImGuiStyleVar_FramePadding, style.FramePadding);
    push(ImGuiStyleVar_ItemSpacing, style.ItemSpacing);
    push(ImGuiStyleVar_ItemInnerSpacing, style.ItemInnerSpacing);
    push(ImGuiStyleVar_CellPadding, style.CellPadding);
}

} // namespace vantreval
