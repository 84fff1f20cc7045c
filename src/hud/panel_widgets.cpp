#include "hud/panel_widgets.h"

#include "hud/drawn_texts.h"

#include <imgui_internal.h>

#include <algorithm>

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
        const float stepped = std::clamp(value + direction * step, low, high);
        changed = changed || stepped != value;
        value = stepped;
    }
    return changed;
}

} // namespace vantreval
