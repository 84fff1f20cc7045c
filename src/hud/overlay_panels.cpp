#include "hud/overlay_panels.h"

#include "hud/hud.h"
#include "hud/drawn_texts.h"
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

// A HUD window drawn in the last frame, if any (none while the HUD is hidden).
const ImGuiWindow* shownHudWindow(const char* name) {
    const ImGuiWindow* window = ImGui::FindWindowByName(trLabel(name).c_str());
    return window && window->WasActive ? window : nullptr;
}

// The panels at the bottom stay above the HUD's bottom windows (the frame
// rate and the time): the highest of their tops, or the window's height.
float aboveTheHudsBottom(int windowHeight) {
    float top = static_cast<float>(windowHeight);
    for (const char* name : {N_("FPS"), N_("Time")})
        if (const ImGuiWindow* window = shownHudWindow(name)) top = std::min(top, window->Pos.y);
    return top;
}

// The panel opens by a key or the pad, so its keyboard focus shows at once
// (on the button it had, else on `first`) and Enter or Space takes it. The
// pointer, put back as the game lets go of it, may lie over another button:
// it hovers nothing until the player moves it. Left alone, ImGui would show
// the hover and hide the focus, and the first Enter would do nothing.
void showKeyboardFocus(const std::string& first) {
    ImGuiContext& g = *GImGui;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (g.NavWindow != window || g.NavId == 0) ImGui::SetFocusID(ImGui::GetID(first.c_str()), window);
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

} // namespace

float panelsBottom(int windowHeight) {
    return aboveTheHudsBottom(windowHeight) - panelGap();
}

float panelsTop() {
    float bottom = 0.0f;
    for (const char* name : {N_("Portrait"), N_("Health"), N_("Keys")})
        if (const ImGuiWindow* window = shownHudWindow(name))
            bottom = std::max(bottom, window->Pos.y + window->Size.y);
    return bottom > 0.0f ? bottom + panelGap() : 0.0f;
}

PauseChoice drawPausePanel(const PauseKeys& keys, int windowWidth, int windowHeight,
                           float lowestBottom) {
    // Its height is known from the frame before (an auto-sized window is
    // measured in a hidden first frame).
    float centre = static_cast<float>(windowHeight) * 0.5f;
    const std::string title = trLabel("Paused");
    if (const ImGuiWindow* last = ImGui::FindWindowByName(title.c_str())) {
        const float half = last->Size.y * 0.5f;
        centre = std::max(panelsTop() + half, std::min(centre, lowestBottom - panelGap() - half));
    }
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, centre),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    PauseChoice choice = PauseChoice::none;
    ImGui::Begin(title.c_str(), nullptr, panelFlags);
    noteWindowTitle();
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
    if (ImGui::IsWindowAppearing()) showKeyboardFocus(resume);
    if (panelButton(resume.c_str(), button)) choice = PauseChoice::resume;
    if (panelButton(options.c_str(), button)) choice = PauseChoice::options;
    if (panelButton(controls.c_str(), button)) choice = PauseChoice::controls;
    if (panelButton(quit.c_str(), button)) choice = PauseChoice::quit;
    ImGui::End();
    return choice;
}

float drawControlsPanel(const std::vector<ControlLine>& lines, int windowWidth, int windowHeight) {
    const float bottom =
        std::min(static_cast<float>(windowHeight) * 0.97f, panelsBottom(windowHeight));
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, bottom), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin(trLabel("Controls").c_str(), nullptr,
                 panelFlags | ImGuiWindowFlags_NoFocusOnAppearing);
    noteWindowTitle();
    // Between the HUD's top and bottom windows the list may not fit (a large
    // interface scale, a low window): its text is then drawn as large as
    // fits, down to 70 % of its size at scale 1.
    {
        const float scale = interfaceScaleInUse();
        const ImGuiStyle& style = ImGui::GetStyle();
        const auto rows = static_cast<float>(lines.size());
        const float fixed = rows * 2.0f * style.CellPadding.y +
                            2.0f * style.FramePadding.y + 2.0f * style.WindowPadding.y;
        const float room = bottom - panelsTop() - fixed;
        const float text = (rows + 1.0f) * ImGui::GetFont()->FontSize; // the title too
        ImGui::SetWindowFontScale(std::clamp(room / text, 0.7f / scale, 1.0f));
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
        noteDrawnText(line.control.c_str());
        ImGui::TableSetColumnIndex(1);
        ImGui::TextUnformatted(line.action.c_str());
        noteDrawnText(line.action.c_str());
    }
    if (open) ImGui::EndTable();
    const float top = ImGui::GetWindowPos().y;
    ImGui::End();
    return top;
}

void drawPlayingLabel(const std::string& text, int windowWidth) {
    // In the gap between the health and the keys windows; below them where
    // the gap is too narrow.
    float left = 0.0f, right = static_cast<float>(windowWidth), below = 0.0f;
    if (const ImGuiWindow* health = shownHudWindow(N_("Health"))) {
        left = health->Pos.x + health->Size.x;
        below = std::max(below, health->Pos.y + health->Size.y);
    }
    if (const ImGuiWindow* keys = shownHudWindow(N_("Keys"))) {
        right = keys->Pos.x;
        below = std::max(below, keys->Pos.y + keys->Size.y);
    }
    const ImGuiWindow* last = ImGui::FindWindowByName("##Playing");
    const float width = last ? last->Size.x : 0.0f;
    const bool fits = right - left >= width + 2.0f * panelGap();
    ImGui::SetNextWindowPos(
        ImVec2(fits ? (left + right) * 0.5f : static_cast<float>(windowWidth) * 0.5f,
               fits ? panelGap() : below + panelGap()),
        ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("##Playing", nullptr,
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
    noteDrawnText(text.c_str());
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
