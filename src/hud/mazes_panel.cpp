/*
 * Builds the page as one centred ImGui window on each call and turns presses into a request that
 * starts out empty. Button widths are measured from the view's labels before anything is laid out,
 * because the size buttons, maze rows, seed line and Back share them. The chosen size, the typed
 * seed and the pending first focus live in the caller's state between frames.
 */
#include "hud/mazes_panel.h"

#include "hud/drawn_texts.h"
#include "hud/hud.h"
#include "hud/overlay_panels.h"
#include "hud/panel_widgets.h"

#include "framework/translation.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace vantreval {
namespace {

const ImGuiWindowFlags panelFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

bool cancelPressed() {
    const ImGuiIO& io = ImGui::GetIO();
    // The duration is 0 only in the frame the press begins, so holding the button counts once.
    return io.NavInputs[ImGuiNavInput_Cancel] > 0.0f &&
           io.NavInputsDownDuration[ImGuiNavInput_Cancel] == 0.0f;
}

// The size in force looks pressed.
bool sizeButton(const std::string& name, bool chosen, int index, float width) {
    if (chosen) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    // The index after ## is not shown but keeps ImGui's ids apart when two names are equal.
    const std::string label = name + "##size" + std::to_string(index);
    const bool pressed = panelButton(label.c_str(), ImVec2(width, 0.0f));
    if (chosen) ImGui::PopStyleColor();
    return pressed;
}

} // namespace

MazesRequest drawMazesPanel(const MazesView& view, MazesPanelState& state, int windowWidth,
                            int windowHeight) {
    MazesRequest request;
    const float scale = interfaceScaleInUse();
    // The page is centred in the band from top to bottom, not in the window, and stays half a font
    // height clear of the window's edges.
    const float top = std::max(panelsTop(), 0.5f * ImGui::GetFontSize());
    const float bottom =
        std::min(panelsBottom(windowHeight), windowHeight - 0.5f * ImGui::GetFontSize());
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, (top + bottom) * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // Too low a window scrolls the page; the focus keeps itself in view.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                        ImVec2(static_cast<float>(windowWidth), bottom - top));
    // Taken every frame, which would close an open list; a combo added here needs the popup check
    // the options panel makes.
    ImGui::SetNextWindowFocus();
    ImGui::Begin(trLabel("Mazes").c_str(), nullptr, panelFlags);
    noteWindowTitle();
    ImGui::TextUnformatted(view.playing.c_str());
    noteDrawnText(view.playing.c_str());
    ImGui::Separator();

    // One width for every button of a line of three, and the lines of one
    // button as wide as three.
    const float padding = 2.0f * ImGui::GetStyle().FramePadding.x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Rows without a group are measured apart, so that one long label there doesn't make every
    // button of a line that wide.
    float width = 140.0f * scale, alone = 0.0f;
    for (const MazesView::Row& row : view.rows) {
        const float text = ImGui::CalcTextSize(row.label.c_str()).x + padding;
        (row.group.empty() ? alone : width) = std::max(row.group.empty() ? alone : width, text);
    }
    for (const std::string& size : view.sizes)
        width = std::max(width, ImGui::CalcTextSize(size.c_str()).x + padding);
    // With a spacing of 8, a lone label needing 500 raises 140 to (500 - 16) / 3 = 161.3, and
    // three such buttons with their gaps make 500 again.
    width = std::max(width, (alone - 2.0f * spacing) / 3.0f);
    const float wide = 3.0f * width + 2.0f * spacing;

    ImGui::TextUnformatted(tr("Size of today's, a random or a typed maze:"));
    for (int i = 0; i < static_cast<int>(view.sizes.size()); ++i) {
        if (i > 0) ImGui::SameLine();
        // Pressing the size already in force reports no change.
        if (sizeButton(view.sizes[static_cast<std::size_t>(i)], i == state.size, i, width) &&
            i != state.size) {
            state.size = i;
            request.sizeChanged = true;
        }
    }
    ImGui::Separator();

    const std::string* group = nullptr;
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const MazesView::Row& row = view.rows[i];
        // Only neighbouring rows are compared, so a group's rows must be adjacent in the view or
        // its heading appears twice. Rows with an empty group never share a line.
        const bool sameLine = group && !row.group.empty() && *group == row.group;
        if (sameLine) {
            ImGui::SameLine();
        } else if (!row.group.empty()) {
            ImGui::TextUnformatted(row.group.c_str());
            noteDrawnText(row.group.c_str());
        }
        group = &row.group;
        const std::string label = (row.playing ? trFill("{maze} (playing)", {{"maze", row.label}})
                                               : row.label) +
                                  "##maze" + std::to_string(i);
        if (panelButton(label.c_str(), ImVec2(row.group.empty() ? wide : width, 0.0f)))
            request.row = i;
        // The default focus applies to the item just drawn, so this must directly follow the
        // button. Without rows the flag stays set.
        if (i == 0 && state.focusFirst) {
            ImGui::SetItemDefaultFocus();
            state.focusFirst = false;
        }
    }
    ImGui::Separator();

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(tr("Seed:"));
    ImGui::SameLine();
    const float play = width;
    // The item measured is still the "Seed:" text. If that is 35 wide, with buttons of 140 and
    // gaps of 8, the field gets 436 - 140 - 8 - 35 - 8 = 245.
    ImGui::SetNextItemWidth(wide - play - spacing - ImGui::GetItemRectSize().x - spacing);
    // Escape while typing leaves the field (ImGui's own), not the page.
    const bool typing = ImGui::GetActiveID() == ImGui::GetID("##seed");
    // Enter in the field plays the seed, as the button beside it does.
    if (ImGui::InputText("##seed", state.seed.data(), state.seed.size(),
                         ImGuiInputTextFlags_CharsHexadecimal | ImGuiInputTextFlags_EnterReturnsTrue))
        request.seedEntered = true;
    ImGui::SameLine();
    if (panelButton(trLabel("Play this seed").c_str(), ImVec2(play, 0.0f)))
        request.seedEntered = true;
    if (!state.problem.empty()) {
        // Without a wrap position a long message would widen the self-sizing window.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wide);
        ImGui::TextWrapped("%s", state.problem.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::Separator();
    // The field gives up its active id on Escape, so typing has to be read before the field is
    // drawn; asked here, the same press would also close the page.
    if (panelButton(trLabel("Back").c_str(), ImVec2(wide, 0.0f)) || (cancelPressed() && !typing))
        request.close = true;
    ImGui::End();
    return request;
}

} // namespace vantreval
