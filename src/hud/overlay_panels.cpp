#include "hud/overlay_panels.h"

#include "hud/hud.h"
#include "hud/drawn_texts.h"
#include "hud/hud_layout.h"
#include "hud/panel_widgets.h"

#include "framework/translation.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vantreval {
namespace {

const ImGuiWindowFlags panelFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

// Between two panels stacked in the middle.
float panelGap() {
    return 6.0f * interfaceScaleInUse();
}

// The largest font scale, up to 1, at which a panel `fits`; as it shrinks it
// gets lower and narrower (and so finds more room under the HUD's top
// windows), so what fits at one scale fits at every smaller one.
float largestFit(const std::function<bool(float)>& fits) {
    if (fits(1.0f)) return 1.0f;
    float low = 0.0f, high = 1.0f;
    for (int step = 0; step < 12; ++step) {
        const float middle = 0.5f * (low + high);
        (fits(middle) ? low : high) = middle;
    }
    return low;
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

float panelsTop(float left, float right) {
    float bottom = 0.0f;
    for (const char* name : {N_("Portrait"), N_("Health"), N_("Keys")})
        if (const ImGuiWindow* window = shownHudWindow(name);
            window && window->Pos.x < right && window->Pos.x + window->Size.x > left)
            bottom = std::max(bottom, window->Pos.y + window->Size.y);
    return bottom > 0.0f ? bottom + panelGap() : 0.0f;
}

PauseChoice drawPausePanel(const PauseKeys& keys, int windowWidth, int windowHeight,
                           float lowestBottom, const PauseMaze& maze) {
    // "Resume (F3)"; the ImGui id stays the English word, whatever the key and language.
    const auto text = [](const char* word, const std::string& key) {
        return (key.empty() ? std::string(tr(word))
                            : trFill("{action} ({key})", {{"action", tr(word)}, {"key", key}})) +
               "###" + word;
    };
    const std::string resume = text(N_("Resume"), keys.resume),
                      options = text(N_("Options"), keys.options),
                      controls = text(N_("Controls"), keys.controls),
                      mazes = text(N_("Mazes"), keys.mazes),
                      quit = text(N_("Quit"), keys.quit);
    // One width for all buttons, wide enough for the longest key name.
    const ImGuiStyle& style = ImGui::GetStyle();
    float width = 160.0f * interfaceScaleInUse();
    for (const std::string* label : {&resume, &options, &controls, &mazes, &quit})
        width = std::max(width, ImGui::CalcTextSize(label->c_str(), nullptr, true).x +
                                    2.0f * style.FramePadding.x);
    // Between the HUD's windows above and below it (a notice or the list
    // under it): drawn smaller where the room is short, a large interface
    // scale in a low window.
    const float middle = static_cast<float>(windowWidth) * 0.5f;
    const float outer = width + 2.0f * style.WindowPadding.x;
    const float bottom = std::min(lowestBottom, static_cast<float>(windowHeight)) - panelGap();
    const float line = ImGui::GetFontSize() + 2.0f * style.FramePadding.y;
    // The title and the buttons, and under them the maze's line and its copy button.
    const int buttons = 4 + (maze.offered ? 1 : 0) + (maze.copyable && !maze.line.empty() ? 1 : 0);
    float full = static_cast<float>(1 + buttons) * line +
                 static_cast<float>(buttons - 1) * style.ItemSpacing.y + 2.0f * style.WindowPadding.y;
    if (!maze.line.empty())
        full += ImGui::CalcTextSize(maze.line.c_str(), nullptr, false, width).y +
                2.0f * style.ItemSpacing.y;
    const auto topAt = [&](float fit) {
        return panelsTop(middle - 0.5f * outer * fit, middle + 0.5f * outer * fit);
    };
    const float fit = fittedFontScale(
        largestFit([&](float fit) { return full * fit <= bottom - topAt(fit); }),
        ImGui::GetFontSize());
    const float top = topAt(fit);
    const float half = 0.5f * full * fit;
    const float centre =
        std::max(top + half, std::min(static_cast<float>(windowHeight) * 0.5f, bottom - half));
    ImGui::SetNextWindowPos(ImVec2(middle, centre), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    PauseChoice choice = PauseChoice::none;
    const std::string title = trLabel("Paused");
    fontScaleFromTheStart(title.c_str(), fit);
    const PanelSpaces spaces(fit, true);
    ImGui::Begin(title.c_str(), nullptr, panelFlags);
    ImGui::SetWindowFontScale(fit);
    noteWindowTitle();
    const ImVec2 button(std::ceil(width * fit), 0.0f);
    if (ImGui::IsWindowAppearing()) showKeyboardFocus(resume);
    if (panelButton(resume.c_str(), button)) choice = PauseChoice::resume;
    if (panelButton(options.c_str(), button)) choice = PauseChoice::options;
    if (panelButton(controls.c_str(), button)) choice = PauseChoice::controls;
    if (maze.offered && panelButton(mazes.c_str(), button)) choice = PauseChoice::mazes;
    if (panelButton(quit.c_str(), button)) choice = PauseChoice::quit;
    if (!maze.line.empty()) {
        ImGui::Separator();
        // The name or seed a player tells a friend, folded at the buttons' width.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + button.x);
        ImGui::TextWrapped("%s", maze.line.c_str());
        ImGui::PopTextWrapPos();
        if (maze.copyable && panelButton(trLabel("Copy the seed").c_str(), button))
            choice = PauseChoice::copyMaze;
    }
    ImGui::End();
    return choice;
}

namespace {

// The list's lines from `begin` to `end` as one column: a heading over the
// rows after it (a separator above it unless it starts the column), the rows
// of one part in a table of two columns.
struct Column {
    size_t begin = 0, end = 0;
};

// What a column's size is made of: its lines' widths at full size and the
// style's spaces, shrunk by the panel's font scale as the panel draws them.
class ListMeasure {
public:
    explicit ListMeasure(const std::vector<ControlLine>& lines) : lines_(lines) {
        for (const ControlLine& line : lines)
            widths_.push_back({line.heading ? 0.0f : ImGui::CalcTextSize(line.control.c_str()).x,
                               ImGui::CalcTextSize(line.action.c_str()).x});
    }

    ImVec2 columnSize(Column column, float fit) const {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float font = std::floor(ImGui::GetFontSize() * fit);
        const float spacing = std::floor(style.ItemSpacing.y * fit);
        const ImVec2 cell(std::floor(style.CellPadding.x * fit), std::floor(style.CellPadding.y * fit));
        float width = 0.0f, height = 0.0f, control = 0.0f, action = 0.0f;
        const auto endTable = [&] {
            if (control + action > 0.0f)
                width = std::max(width, (control + action) * fit + 4.0f * cell.x);
            control = action = 0.0f;
        };
        for (size_t i = column.begin; i < column.end; ++i) {
            if (lines_[i].heading) {
                endTable();
                if (i > column.begin) height += 1.0f + spacing; // the separator
                width = std::max(width, widths_[i].y * fit);
                height += font + spacing;
                continue;
            }
            control = std::max(control, widths_[i].x);
            action = std::max(action, widths_[i].y);
            height += font + 2.0f * cell.y;
        }
        endTable();
        return ImVec2(std::ceil(width), height);
    }

    const std::vector<ControlLine>& lines() const { return lines_; }

private:
    const std::vector<ControlLine>& lines_;
    std::vector<ImVec2> widths_; // control, action
};

// The columns side by side, a gap between them, and the window's frame.
ImVec2 panelSize(const ListMeasure& measure, const std::vector<Column>& columns, float fit) {
    const ImGuiStyle& style = ImGui::GetStyle();
    ImVec2 size(std::floor(2.0f * ImGui::GetFontSize() * fit) *
                    static_cast<float>(columns.size() - 1),
                0.0f);
    for (const Column& column : columns) {
        const ImVec2 one = measure.columnSize(column, fit);
        size.x += one.x;
        size.y = std::max(size.y, one.y);
    }
    const ImVec2 window(std::floor(style.WindowPadding.x * fit), std::floor(style.WindowPadding.y * fit));
    const float title = std::floor(ImGui::GetFontSize() * fit) + 2.0f * std::floor(style.FramePadding.y * fit);
    return ImVec2(size.x + 2.0f * window.x, size.y + title + 2.0f * window.y);
}

// The list in `count` columns where the tallest is lowest (at full size); a
// heading never ends a column.
std::vector<Column> splitInto(const ListMeasure& measure, size_t count) {
    const size_t n = measure.lines().size();
    const auto breakable = [&](size_t at) {
        return at > 0 && at < n && !measure.lines()[at - 1].heading;
    };
    std::vector<Column> best{{0, n}};
    float lowest = std::numeric_limits<float>::max();
    const auto consider = [&](std::vector<Column> columns) {
        float tallest = 0.0f;
        for (const Column& column : columns)
            tallest = std::max(tallest, measure.columnSize(column, 1.0f).y);
        if (tallest < lowest) {
            lowest = tallest;
            best = std::move(columns);
        }
    };
    if (count == 1) return best;
    for (size_t a = 1; a < n; ++a) {
        if (!breakable(a)) continue;
        if (count == 2) {
            consider({{0, a}, {a, n}});
            continue;
        }
        for (size_t b = a + 1; b < n; ++b)
            if (breakable(b)) consider({{0, a}, {a, b}, {b, n}});
    }
    return best;
}

void drawColumn(const std::vector<ControlLine>& lines, Column column, float width) {
    ImGui::BeginGroup();
    bool open = false;
    for (size_t i = column.begin; i < column.end; ++i) {
        const ControlLine& line = lines[i];
        if (line.heading) {
            if (open) ImGui::EndTable();
            open = false;
            if (i > column.begin) {
                // As wide as the column (ImGui's own would cross the next).
                const ImVec2 at = ImGui::GetCursorScreenPos();
                ImGui::GetWindowDrawList()->AddLine(at, ImVec2(at.x + width, at.y),
                                                    ImGui::GetColorU32(ImGuiCol_Separator));
                ImGui::Dummy(ImVec2(width, 1.0f));
            }
            ImGui::TextUnformatted(line.action.c_str());
            noteDrawnText(line.action.c_str());
            continue;
        }
        if (!open) {
            const std::string id = "##controls" + std::to_string(i);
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
    ImGui::EndGroup();
}

} // namespace

float drawControlsPanel(const std::vector<ControlLine>& lines, int windowWidth, int windowHeight) {
    const float bottom =
        std::min(static_cast<float>(windowHeight) * 0.97f, panelsBottom(windowHeight));
    // Between the HUD's top and bottom windows the list may not fit (a large
    // interface scale, a low window): it then goes into two or three columns
    // where that lets it be larger, and its text is drawn as large as fits.
    const float middle = static_cast<float>(windowWidth) * 0.5f;
    const float widest = static_cast<float>(windowWidth) - 2.0f * panelGap();
    const ListMeasure measure(lines);
    const auto fitFor = [&](const std::vector<Column>& columns) {
        return largestFit([&](float fit) {
            const ImVec2 size = panelSize(measure, columns, fit);
            return size.x <= widest &&
                   size.y <= bottom - panelsTop(middle - 0.5f * size.x, middle + 0.5f * size.x);
        });
    };
    std::vector<Column> columns = splitInto(measure, 1);
    float fit = fitFor(columns);
    // More columns only where the text would be clearly small otherwise: a
    // wide list hides more of the view.
    for (size_t count = 2; count <= 3 && fit < 0.8f; ++count)
        if (std::vector<Column> more = splitInto(measure, count); fitFor(more) > fit * 1.15f) {
            fit = fitFor(more);
            columns = std::move(more);
        }
    fit = fittedFontScale(fit, ImGui::GetFontSize());

    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) * 0.5f, bottom), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    const std::string title = trLabel("Controls");
    fontScaleFromTheStart(title.c_str(), fit);
    const PanelSpaces spaces(fit, true);
    ImGui::Begin(title.c_str(), nullptr, panelFlags | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::SetWindowFontScale(fit);
    noteWindowTitle();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) ImGui::SameLine(0.0f, std::floor(2.0f * ImGui::GetFontSize()));
        drawColumn(lines, columns[i], measure.columnSize(columns[i], fit).x);
    }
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
    // A long line (a path) breaks into more lines short of the window's
    // sides, and is drawn smaller where it would reach the HUD's top windows.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float middle = static_cast<float>(windowWidth) * 0.5f;
    const float longest = static_cast<float>(windowWidth) - 2.0f * panelGap() -
                          2.0f * style.WindowPadding.x;
    const auto sizeAt = [&](float fit) {
        const ImVec2 lines = ImGui::CalcTextSize(text.c_str(), nullptr, false, longest / fit);
        return ImVec2(lines.x * fit + 2.0f * std::floor(style.WindowPadding.x * fit),
                      lines.y * fit + 2.0f * std::floor(style.WindowPadding.y * fit));
    };
    const float fit = fittedFontScale(largestFit([&](float fit) {
                                          const ImVec2 size = sizeAt(fit);
                                          return size.y <= bottom - panelsTop(middle - 0.5f * size.x,
                                                                              middle + 0.5f * size.x);
                                      }),
                                      ImGui::GetFontSize());
    ImGui::SetNextWindowPos(ImVec2(middle, bottom), ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    const PanelSpaces spaces(fit, true);
    ImGui::Begin("Notice", nullptr,
                 panelFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoInputs);
    ImGui::SetWindowFontScale(fit);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() +
                           std::min(ImGui::CalcTextSize(text.c_str()).x, longest));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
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
