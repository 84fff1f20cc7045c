#include "hud/options_panel.h"

#include "hud/drawn_texts.h"
#include "hud/hud.h"
#include "hud/overlay_panels.h"

#include "framework/translation.h"
#include "hud/panel_widgets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vantreval {
namespace {

const ImGuiWindowFlags panelFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

// A row of the page's two-column table: the label, then the control, which
// fills the second column. Labels come in English (their ids) and show in the
// player's language.
// The widest row label drawn so far at this font size, in the font at scale
// 1, so that the label column fits every page's labels in any language.
float widestRowLabel = 0.0f;
float widestAtFontSize = 0.0f;

void rowLabel(const char* label) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::AlignTextToFramePadding();
    const char* shown = tr(label);
    const float width = ImGui::CalcTextSize(shown).x;
    widestRowLabel = std::max(widestRowLabel, width / ImGui::GetCurrentWindow()->FontWindowScale);
    noteDrawnText(shown, ImGui::GetContentRegionAvail().x);
    ImGui::TextUnformatted(shown);
    ImGui::TableSetColumnIndex(1);
    ImGui::SetNextItemWidth(-1.0f);
}

// A combo over `names`; `chosen` is the index shown and changed.
void choice(const char* label, const std::vector<std::string>& names, int& chosen) {
    rowLabel(label);
    const std::string id = std::string("##") + label;
    const char* shown = chosen >= 0 && chosen < static_cast<int>(names.size())
                            ? names[static_cast<size_t>(chosen)].c_str()
                            : "";
    const bool open = ImGui::BeginCombo(id.c_str(), shown);
    noteDrawnText(shown, ImGui::GetItemRectSize().x - ImGui::GetFrameHeight() -
                             2.0f * ImGui::GetStyle().FramePadding.x);
    if (open) {
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            const bool selected = i == chosen;
            if (ImGui::Selectable(names[static_cast<size_t>(i)].c_str(), selected)) chosen = i;
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
}

void checkbox(const char* label, bool& value) {
    rowLabel(label);
    ImGui::Checkbox((std::string("##") + label).c_str(), &value);
}

void slider(const char* label, float& value, float low, float high, float step,
            const char* format) {
    rowLabel(label);
    panelSlider((std::string("##") + label).c_str(), value, low, high, step, format);
}

// "75 %" as the player's language writes a share.
std::string percentText(float percent) {
    return trFill("{percent} %", {{"percent", figureText(static_cast<double>(percent), 0)}});
}

// A choice among figures, one of which may mean "automatic" (none).
void figureChoice(const char* label, std::optional<float>& value,
                  const std::vector<std::optional<float>>& figures, const char* automatic) {
    std::vector<std::optional<float>> all = figures;
    if (std::find(all.begin(), all.end(), value) == all.end()) all.push_back(value);
    std::vector<std::string> names;
    int chosen = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        names.push_back(all[i] ? percentText(*all[i] * 100.0f) : std::string(automatic));
        if (all[i] == value) chosen = static_cast<int>(i);
    }
    choice(label, names, chosen);
    value = all[static_cast<size_t>(chosen)];
}

// A page chosen by the keyboard or the pad takes the focus to its first
// control (down from the tabs, ImGui would look for the nearest control
// straight below the tab, which may lie far down the page).
void focusOnEntry(bool entered) {
    if (entered) ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
}

bool beginPage(const char* id) {
    return ImGui::BeginTable(id, 2, ImGuiTableFlags_SizingFixedFit);
}

void setupColumns(float labelWidth) {
    ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, labelWidth);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
}

// The system's language, then each shipped one named in its own language.
void languageChoice(std::string& language) {
    std::vector<std::string> names = {tr("System language")};
    int chosen = 0;
    for (const ShippedLanguage& shipped : shippedLanguages()) {
        if (language == shipped.code) chosen = static_cast<int>(names.size());
        names.push_back(shipped.name);
    }
    choice(N_("Language"), names, chosen);
    language = chosen == 0 ? std::string() : shippedLanguages()[static_cast<size_t>(chosen - 1)].code;
}

// A greyed note, folded at the panel's edge.
void disabledNote(const char* text) {
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextDisabled("%s", text);
    ImGui::PopTextWrapPos();
}

void drawDisplayPage(const OptionsView& view, DisplayOptions& display, float labelWidth,
                     bool entered) {
    if (!beginPage("display")) return;
    setupColumns(labelWidth);
    checkbox(N_("Full screen"), display.fullscreen);
    focusOnEntry(entered);

    std::vector<std::string> sizes;
    int chosenSize = 0;
    for (size_t i = 0; i < view.windowSizes.size(); ++i) {
        const WindowSize& size = view.windowSizes[i];
        sizes.push_back(trFill("{width} x {height}", {{"width", std::to_string(size.width)},
                                                       {"height", std::to_string(size.height)}}));
        if (size.width == display.width && size.height == display.height)
            chosenSize = static_cast<int>(i);
    }
    choice(N_("Window size"), sizes, chosenSize);
    if (!view.windowSizes.empty()) {
        display.width = view.windowSizes[static_cast<size_t>(chosenSize)].width;
        display.height = view.windowSizes[static_cast<size_t>(chosenSize)].height;
    }

    int vsync = !display.vsync ? 0 : (*display.vsync ? 1 : 2);
    choice(N_("Vsync"), {tr("Driver's choice"), tr("On"), tr("Off")}, vsync);
    display.vsync = vsync == 0 ? std::nullopt : std::optional<bool>(vsync == 1);

    std::vector<int> caps = {0, 30, 60, 90, 120, 144, 240};
    if (std::find(caps.begin(), caps.end(), display.maxFps) == caps.end())
        caps.push_back(display.maxFps);
    std::vector<std::string> capNames;
    int chosenCap = 0;
    for (size_t i = 0; i < caps.size(); ++i) {
        capNames.push_back(caps[i] == 0 ? std::string(tr("No cap"))
                                        : trFill("{rate} fps", {{"rate", std::to_string(caps[i])}}));
        if (caps[i] == display.maxFps) chosenCap = static_cast<int>(i);
    }
    choice(N_("Frame cap"), capNames, chosenCap);
    display.maxFps = caps[static_cast<size_t>(chosenCap)];

    int profile = static_cast<int>(display.profile);
    choice(N_("Render profile"), {tr("Automatic"), tr("Low"), tr("Medium"), tr("Full")}, profile);
    display.profile = static_cast<ProfileOption>(profile);
    figureChoice(N_("Render scale"), display.renderScale, {std::nullopt, 1.0f, 0.75f, 0.5f, 0.25f},
                 tr("Automatic"));
    figureChoice(N_("Interface scale"), display.uiScale,
                 {std::nullopt, 1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f}, tr("Automatic"));
    languageChoice(display.language);
    rowLabel(N_("Field of view"));
    if (panelSlider("##Field of view", display.fieldOfView, 50.0f, 100.0f, 5.0f, tr("%.0f°")))
        display.fieldOfView = std::round(display.fieldOfView); // whole degrees
    checkbox(N_("Reduce glare"), display.reduceGlare);
    checkbox(N_("High-contrast HUD"), display.highContrastHud);
    ImGui::EndTable();
    disabledNote(tr("Render profile, render scale and language apply at the next start."));
}

// Returns the action whose rebinding was asked for, if any.
std::optional<int> drawControlsPage(const OptionsView& view, ControlOptions& controls,
                                    float labelWidth, bool entered) {
    std::optional<int> rebind;
    if (!beginPage("controls")) return rebind;
    setupColumns(labelWidth);
    slider(N_("Mouse sensitivity"), controls.mouseSensitivity, 0.1f, 5.0f, 0.05f, "%.2f");
    focusOnEntry(entered);
    checkbox(N_("Invert mouse Y"), controls.invertMouseY);
    slider(N_("Stick sensitivity"), controls.stickSensitivity, 0.5f, 10.0f, 0.25f, tr("%.1f rad/s"));
    checkbox(N_("Invert stick Y"), controls.invertStickY);
    slider(N_("Stick dead zone"), controls.stickDeadZone, smallestStickDeadZone, largestStickDeadZone,
           0.01f, "%.2f");
    checkbox(N_("Camera collision"), controls.cameraCollision);
    ImGui::EndTable();
    ImGui::Separator();
    // Two actions a row, their cells a little tighter, so that the whole page
    // fits a window of 800 x 600 and Apply and Back stay in view.
    const ImVec2 cell = ImGui::GetStyle().CellPadding;
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(cell.x, std::floor(cell.y * 0.5f)));
    // One action a row where two would cut their keys (a long translation).
    float widestKeys = ImGui::CalcTextSize(tr("Press a key or pad button")).x;
    for (const BindingLine& line : view.bindings)
        widestKeys = std::max(widestKeys, ImGui::CalcTextSize(line.keys.c_str()).x);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float pair =
        labelWidth + widestKeys + 2.0f * style.FramePadding.x + 4.0f * style.CellPadding.x;
    // Against the panel's width without a scroll bar: one that two per row
    // would need must not make the page one per row.
    const float inner = ImGui::GetWindowWidth() - 2.0f * ImGui::GetStyle().WindowPadding.x;
    const int perRow = 2.0f * pair <= inner ? 2 : 1;
    const bool table = ImGui::BeginTable("bindings", 2 * perRow, ImGuiTableFlags_SizingFixedFit);
    ImGui::PopStyleVar();
    if (!table) return rebind;
    // The labels as wide as the settings' above, so that the buttons line up
    // under the settings' controls and the focus goes straight down to them.
    const float bindingLabel = labelWidth;
    ImGui::TableSetupColumn("label1", ImGuiTableColumnFlags_WidthFixed, bindingLabel);
    ImGui::TableSetupColumn("keys1", ImGuiTableColumnFlags_WidthStretch);
    if (perRow == 2) {
        ImGui::TableSetupColumn("label2", ImGuiTableColumnFlags_WidthFixed, bindingLabel);
        ImGui::TableSetupColumn("keys2", ImGuiTableColumnFlags_WidthStretch);
    }
    for (size_t i = 0; i < view.bindings.size(); ++i) {
        const BindingLine& line = view.bindings[i];
        if (i % perRow == 0) ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(static_cast<int>(i % perRow) * 2);
        ImGui::AlignTextToFramePadding();
        noteDrawnText(line.label.c_str(), ImGui::GetContentRegionAvail().x);
        ImGui::TextUnformatted(line.label.c_str());
        ImGui::TableSetColumnIndex(static_cast<int>(i % perRow) * 2 + 1);
        const bool waiting = view.capturing == line.action;
        const std::string text = (waiting ? std::string(tr("Press a key or pad button")) : line.keys) +
                                 "##bind" + std::to_string(line.action);
        ImGui::BeginDisabled(!line.rebindable);
        if (panelButton(text.c_str(), ImVec2(-1.0f, 0.0f))) rebind = line.action;
        ImGui::EndDisabled();
    }
    ImGui::EndTable();
    return rebind;
}

// A volume from 0 to 1 shown in per cent; written back only when moved, so
// that a value not touched compares equal.
void volume(const char* label, float& value) {
    rowLabel(label);
    float percent = value * 100.0f;
    if (panelSlider((std::string("##") + label).c_str(), percent, 0.0f, 100.0f, 5.0f, tr("%.0f %%")))
        value = percent / 100.0f;
}

void drawSoundPage(audio::AudioSettings& sound, float labelWidth, bool entered) {
    if (!beginPage("sound")) return;
    setupColumns(labelWidth);
    volume(N_("Master volume"), sound.master);
    focusOnEntry(entered);
    volume(N_("Effects"), sound.effects);
    volume(N_("Ambience"), sound.ambience);
    volume(N_("Music"), sound.music);
    checkbox(N_("Mute"), sound.mute);
    volume(N_("In the background"), sound.volumeUnfocused);
    checkbox(N_("Mono sound"), sound.mono);
    checkbox(N_("Captions for sounds"), sound.captions);
    ImGui::EndTable();
}

bool cancelPressed() {
    const ImGuiIO& io = ImGui::GetIO();
    return io.NavInputs[ImGuiNavInput_Cancel] > 0.0f &&
           io.NavInputsDownDuration[ImGuiNavInput_Cancel] == 0.0f;
}

void drawKeepQuestion(const OptionsView& view, OptionsRequest& request, int windowWidth,
                      int windowHeight) {
    ImGui::SetNextWindowPos(
        ImVec2(static_cast<float>(windowWidth) * 0.5f, static_cast<float>(windowHeight) * 0.5f),
        ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    ImGui::Begin(trLabel("Keep this?").c_str(), nullptr, panelFlags);
    noteWindowTitle();
    ImGui::TextUnformatted(trFill("Keep this display mode? It goes back in {seconds} s.",
                                  {{"seconds", std::to_string(view.keepSecondsLeft)}})
                               .c_str());
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    const ImVec2 button(120.0f * interfaceScaleInUse(), 0.0f);
    if (panelButton(trLabel("Keep").c_str(), button)) request.keepDisplay = true;
    ImGui::SameLine();
    if (panelButton(trLabel("Go back").c_str(), button) || cancelPressed()) request.keepDisplay = false;
    ImGui::End();
}

// A page taller than the room at a large interface scale (or in a low
// window) is drawn smaller, as large as fits, so that Apply and Back stay in
// view; only a page too tall even then scrolls. The figure found in
// one frame is kept by the window for the next.
void fitNextFrame(const ImGuiWindow* window, float highest, float baseFontSize) {
    const float used = ImGui::GetCursorPosY() + window->WindowPadding.y;
    const float scale = window->FontWindowScale;
    float next = scale;
    // Aimed at 92 % of the room, changed only outside 80 to 97 %: a change
    // of the text's size moves the page's height a little unevenly, and a
    // window's own frame is not in the sum.
    if (used > highest * 0.97f || (scale < 1.0f && used < highest * 0.8f))
        next = scale * highest * 0.92f / used;
    ImGui::SetWindowFontScale(fittedFontScale(next, baseFontSize));
}

} // namespace

OptionsRequest drawOptionsPanel(const OptionsView& view, OptionsPanelState& state, int windowWidth,
                                int windowHeight) {
    OptionsRequest request;
    if (state.seenRevision != view.revision) {
        state.draft = view.current;
        state.seenRevision = view.revision;
    }
    if (view.keepSecondsLeft > 0) {
        drawKeepQuestion(view, request, windowWidth, windowHeight);
        return request;
    }

    const float baseFontSize = ImGui::GetFontSize();
    // Wider for a language whose labels and keys need it, up to the window.
    if (widestAtFontSize != baseFontSize) widestRowLabel = 0.0f;
    widestAtFontSize = baseFontSize;
    float widestKeys = ImGui::CalcTextSize(tr("Press a key or pad button")).x;
    float widestLabel = std::max(widestRowLabel, baseFontSize * 11.0f);
    for (const BindingLine& line : view.bindings) {
        widestKeys = std::max(widestKeys, ImGui::CalcTextSize(line.keys.c_str()).x);
        widestLabel = std::max(widestLabel, ImGui::CalcTextSize(line.label.c_str()).x);
    }
    const ImGuiStyle& look = ImGui::GetStyle();
    const float wanted = 2.0f * (widestLabel + widestKeys + 2.0f * look.FramePadding.x +
                                 4.0f * look.CellPadding.x) +
                         2.0f * look.WindowPadding.x + look.ScrollbarSize;
    const float width = std::min(std::max(baseFontSize * 44.0f, wanted),
                                 static_cast<float>(windowWidth) - 2.0f * baseFontSize);
    // Between the HUD's top and bottom windows, or the whole window without them.
    const float top = std::max(panelsTop(), 0.5f * baseFontSize);
    const float bottom = std::min(panelsBottom(windowHeight), windowHeight - 0.5f * baseFontSize);
    const float highest = bottom - top;
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, (top + bottom) * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f), ImGuiCond_Always);
    // A window too low for the page scrolls it; the focus keeps itself in view.
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(width, 0.0f), ImVec2(width, highest));
    // The panel keeps the focus (a click on the HUD must not take the keys
    // from it), but not while one of its lists is open: focusing the panel
    // closes the list, in the frame it opened.
    if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
        ImGui::SetNextWindowFocus();
    ImGui::Begin(trLabel("Options").c_str(), nullptr, panelFlags & ~ImGuiWindowFlags_NoResize);
    noteWindowTitle();
    const float fontSize = ImGui::GetFontSize();
    // The style's spaces shrink with the text.
    const float fit = ImGui::GetCurrentWindow()->FontWindowScale;
    std::optional<PanelSpaces> spaces(std::in_place, fit, false);

    const OptionsPage before = state.page;
    const bool capturing = view.capturing.has_value() || state.capturedLastFrame;
    state.capturedLastFrame = view.capturing.has_value();
    ImGui::BeginDisabled(capturing);
    // Eleven characters' room at least, and as wide as the widest label.
    const float labelWidth = std::max(fontSize * 11.0f, std::ceil(widestLabel * fit));
    const auto tabFlags = [&state](OptionsPage page) {
        return state.turnTo == page ? ImGuiTabItemFlags_SetSelected : ImGuiTabItemFlags_None;
    };
    const bool keysInUse = !GImGui->NavDisableHighlight;
    const auto entered = [&](OptionsPage page) { return page != before && keysInUse; };
    for (const char* tab : {N_("Display"), N_("Controls"), N_("Sound")})
        noteDrawnText(tr(tab)); // tabs take the room they need
    if (ImGui::BeginTabBar("pages")) {
        if (ImGui::BeginTabItem(trLabel("Display").c_str(), nullptr, tabFlags(OptionsPage::display))) {
            state.page = OptionsPage::display;
            if (state.focusFirst) {
                ImGui::SetItemDefaultFocus();
                state.focusFirst = false;
            }
            drawDisplayPage(view, state.draft.display, labelWidth, entered(OptionsPage::display));
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem(trLabel("Controls").c_str(), nullptr, tabFlags(OptionsPage::controls))) {
            state.page = OptionsPage::controls;
            request.rebind = drawControlsPage(view, state.draft.controls, labelWidth,
                                              entered(OptionsPage::controls));
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem(trLabel("Sound").c_str(), nullptr, tabFlags(OptionsPage::sound))) {
            state.page = OptionsPage::sound;
            drawSoundPage(state.draft.sound, labelWidth, entered(OptionsPage::sound));
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    state.turnTo.reset();

    ImGui::Separator();
    const bool edited = state.draft != view.current;
    // Three buttons share the row evenly.
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const ImVec2 button((ImGui::GetContentRegionAvail().x - 2.0f * spacing) / 3.0f, 0.0f);
    ImGui::BeginDisabled(!edited);
    if (panelButton(trLabel("Apply").c_str(), button)) request.apply = state.draft;
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (panelButton(trLabel("Reset to defaults").c_str(), button)) request.reset = state.page;
    ImGui::SameLine();
    const bool back = panelButton(trLabel("Back").c_str(), button) || (cancelPressed() && !capturing);
    ImGui::EndDisabled();
    // A line about the last change says nothing true once the page is
    // edited again; the wait for a key keeps its line.
    if (!view.notice.empty() && (!edited || view.capturing))
        ImGui::TextWrapped("%s", view.notice.c_str());
    else if (state.page == OptionsPage::controls)
        disabledNote(tr("Keys and pad buttons: choose one, then press the new one."));
    spaces.reset();
    fitNextFrame(ImGui::GetCurrentWindow(), highest, baseFontSize);
    ImGui::End();

    // Leaving a page or the panel saves what was changed on it.
    request.pageLeft = state.page != before;
    if ((back || request.pageLeft) && edited) request.apply = state.draft;
    if (back) {
        request.close = true;
        state.focusFirst = true;
    }
    return request;
}

} // namespace vantreval
