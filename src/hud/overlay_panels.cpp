#include "hud/overlay_panels.h"

#include "hud/hud.h"
#include "hud/hud_layout.h"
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

// Between two panels stacked in the middle.
float panelGap() {
    return 6.0f * interfaceScaleInUse();
}

void placeAt(int windowWidth, int windowHeight, float x, float y, float pivotY) {
    ImGui::SetNextWindowPos(
        ImVec2(static_cast<float>(windowWidth) * x, static_cast<float>(windowHeight) * y),
        ImGuiCond_Always, ImVec2(0.5f, pivotY));
}

} // namespace

PauseChoice drawPausePanel(const PauseKeys& keys, int windowWidth, int windowHeight,
                           float lowestBottom) {
    // Its height is known from the frame before (an auto-sized window is
    // measured in a hidden first frame).
    float centre = static_cast<float>(windowHeight) * 0.5f;
    const std::string title = trLabel("Paused");
    if (const ImGuiWindow* last = ImGui::FindWindowByName(title.c_str())) {
        const float half = last->Size.y * 0.5f;
        centre = std::max(half, std::min(centre, lowestBottom - panelGap() - half));
    }
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, centre),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    PauseChoice choice = PauseChoice::none;
    ImGui::Begin(title.c_str(), nullptr, panelFlags);
    // "Resume (F3)"; the ImGui id stays the English word, whatever the key and language.
    const auto text = [](const char* word, const std::string& key) {
        return (key.empty() ? std::string(tr(word))
                            : trFill("{action} ({key})", {{"action", tr(word)}, {"key", key}})) +
               "###" + word;
    };
    const std::string resume = text(N_("Resume"), keys.resume),
                      options = text(N_("Options"), keys.options),
                      controls = text(N_("Controls"), keys.controls),
                      quit = text(N_("Quit"), keys.quit);
    // One width for all four, wide enough for the longest key name.
    float width = 160.0f * interfaceScaleInUse();
    for (const std::string* label : {&resume, &options, &controls, &quit})
        width = std::max(width, ImGui::CalcTextSize(label->c_str(), nullptr, true).x +
                                    2.0f * ImGui::GetStyle().FramePadding.x);
    const ImVec2 button(width, 0.0f);
    if (panelButton(resume.c_str(), button)) choice = PauseChoice::resume;
    if (panelButton(options.c_str(), button)) choice = PauseChoice::options;
    if (panelButton(controls.c_str(), button)) choice = PauseChoice::controls;
    if (panelButton(quit.c_str(), button)) choice = PauseChoice::quit;
    ImGui::End();
    return choice;
}

float drawControlsPanel(const std::vector<ControlLine>& lines, int windowWidth, int windowHeight) {
    placeAt(windowWidth, windowHeight, 0.5f, 0.97f, 1.0f);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin(trLabel("Controls").c_str(), nullptr,
                 panelFlags | ImGuiWindowFlags_NoFocusOnAppearing);
    // A larger interface scale can make the list taller than the window: its
    // text is then drawn as large as fits, never smaller than at scale 1.
    if (const float scale = interfaceScaleInUse(); scale > 1.0f) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const auto rows = static_cast<float>(lines.size());
        const float fixed = rows * 2.0f * style.CellPadding.y + 2.0f * style.FramePadding.y +
                            2.0f * style.WindowPadding.y;
        const float room = static_cast<float>(windowHeight) * 0.97f - fixed;
        const float text = (rows + 1.0f) * ImGui::GetFont()->FontSize; // the title too
        ImGui::SetWindowFontScale(std::clamp(room / text, 1.0f / scale, 1.0f));
    }
    // A heading ends one table and the rows after it start another.
    bool open = false;
    int part = 0;
    for (const ControlLine& line : lines) {
        if (line.heading) {
            if (open) ImGui::EndTable();
            open = false;
            if (part > 0) ImGui::Separator();
            ImGui::TextUnformatted(line.action.c_str());
            continue;
        }
        if (!open) {
            const std::string id = "##controls" + std::to_string(part++);
            open = ImGui::BeginTable(id.c_str(), 2, ImGuiTableFlags_SizingFixedFit);
            if (!open) continue;
        }
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(line.control.c_str());
        ImGui::TableSetColumnIndex(1);
        ImGui::TextUnformatted(line.action.c_str());
    }
    if (open) ImGui::EndTable();
    const float top = ImGui::GetWindowPos().y;
    ImGui::End();
    return top;
}

void drawPlayingLabel(const std::string& text, int windowWidth, int windowHeight) {
    placeAt(windowWidth, windowHeight, 0.5f, 0.02f, 0.0f);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Playing", nullptr,
                 panelFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav);
    ImGui::TextUnformatted(text.c_str());
    ImGui::End();
}

float drawNotice(const std::string& text, int windowWidth, int windowHeight, float lowestBottom) {
    const float bottom =
        std::min(static_cast<float>(windowHeight) * 0.85f, lowestBottom - panelGap());
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, bottom),
                            ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Notice", nullptr,
                 panelFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoInputs);
    ImGui::TextUnformatted(text.c_str());
    const float top = ImGui::GetWindowPos().y;
    ImGui::End();
    return top;
}

void drawSplitLine(const std::string& text, glm::vec3 colour, int windowWidth, int windowHeight) {
    glm::vec2 corner = splitLineBottomRight(windowWidth, windowHeight);
    // A larger interface scale moves the HUD's time up from its place: the
    // line stays above where it is now.
    if (const ImGuiWindow* time = ImGui::FindWindowByName(trLabel("Time").c_str());
        time && time->WasActive)
        corner.y = std::min(corner.y, time->Pos.y - 4.0f * interfaceScaleInUse());
    ImGui::SetNextWindowPos(ImVec2(corner.x, corner.y), ImGuiCond_Always, ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Split", nullptr,
                 panelFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoInputs);
    ImGui::SetWindowFontScale(computeHudLayout(windowWidth, windowHeight, 100, 0).timeFontScale);
    ImGui::TextColored(ImVec4(colour.r, colour.g, colour.b, 1.0f), "%s", text.c_str());
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();
}

} // namespace vantreval
