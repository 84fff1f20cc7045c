// Nothing of the overlay lies over anything else: at every window size from
// 800 x 600 to 3840 x 2160 and interface scale 1 to 3, with each panel that
// can show (the start's list, the whole list, the pause panel with a notice,
// the options' pages, the win screen's lines), nothing of it lies over
// anything else or out of the window. The rectangles are the overlay's own,
// as ImGui laid them out, and the win screen's as the renderer places its
// text; a few of the frames are kept as pictures under build/look/.
#include "app/control_names.h"
#include "app/game/scene_content.h"
#include "app/keys/key_table.h"
#include "app/options/options_panel_state.h"
#include "hud/hud.h"
#include "hud/options_panel.h"
#include "hud/overlay_panels.h"
#include "render/text_renderer.h"
#include "support/frame_capture.h"
#include "support/gl_context.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantreval {
namespace {

// Each value is one case of the test. A new one also needs its name in nameOf, a place in the
// test's list of panels and a branch in its drawing switch.
enum class Panels { startList, wholeList, pauseAndNotice, optionsDisplay, optionsControls, winScreen };

// The name goes into both the failure trace and the picture's file name, so two panels with the
// same name would overwrite each other's pictures. winScreen leaves the switch for the last
// return, which gives the function a result on every path.
const char* nameOf(Panels panels) {
    switch (panels) {
    case Panels::startList:
        return "start_list";
    case Panels::wholeList:
        return "whole_list";
    case Panels::pauseAndNotice:
        return "pause_and_notice";
    case Panels::optionsDisplay:
        return "options_display";
    case Panels::optionsControls:
        return "options_controls";
    case Panels::winScreen:
        break;
    }
    return "win_screen";
}

// The rectangle is in window pixels from the top left with y downwards, for ImGui windows and
// screen text alike, so the two can be compared directly. hud marks the windows that the win
// screen's text has to keep clear of.
struct Shown {
    std::string name;
    ImRect rect;
    bool hud;
};

// The win screen's lines as the game sets them at this interface scale, and
// the boxes the renderer draws them and their band in (from the top left).
std::vector<Shown> winScreenText(int width, int height, float scale,
                                 const std::vector<Shown>& windows) {
    std::vector<scene::OwnedScreenText> lines;
    const scene::ScreenText won = scene::winText(width, height);
    lines.push_back({std::string(won.text), won.x, won.y, won.scale, won.color});
    for (scene::OwnedScreenText& line :
         scene::winFigures(width, height, 163.4f, 170.25f, true, 5.0f, "assisted"))
        lines.push_back(std::move(line));
    // Five splits with growing times, from 30.0 and 31.5 up to 150.0 and 157.5, so that the block
    // has several rows to place.
    std::vector<SplitLine> splits;
    for (int i = 0; i < 5; ++i)
        splits.push_back(splitLine(i, 30.0 * (i + 1), 31.5 * (i + 1)));
    for (scene::OwnedScreenText& line : scene::winSplitLines(width, height, splits))
        lines.push_back(std::move(line));
    // Kept off the HUD's windows as the game keeps it.
    std::vector<TextBox> hud;
    // Screen text counts y from the bottom, ImGui from the top. In a window 600 high, a HUD window
    // from y 10 to 40 becomes a box with its bottom at 560 and its top at 590.
    for (const Shown& window : windows)
        if (window.hud)
            hud.push_back({window.rect.Min.x, window.rect.Max.x,
                           static_cast<float>(height) - window.rect.Max.y,
                           static_cast<float>(height) - window.rect.Min.y});
    lines = scene::layOutWinScreen(std::move(lines), width, height, scale, hud);
    // Measured after the layout, since that may move or scale the lines. boxes.lines is read by
    // the same index as lines below, so nothing may reorder lines in between.
    const scene::ScreenTextBoxes boxes = scene::screenTextBoxes(lines, width, height);
    // Turns a text box back to ImGui's direction: with a height of 600, top 590 and bottom 560
    // give y 10 to 40. The box's top becomes the rectangle's Min, as ImRect needs Min above Max.
    const auto rect = [height](const TextBox& box) {
        return ImRect(box.left, static_cast<float>(height) - box.top, box.right,
                      static_cast<float>(height) - box.bottom);
    };
    std::vector<Shown> shown;
    // Backed lines are left out because they lie on their band by design, and each would otherwise
    // count as an overlap with it.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].backed) shown.push_back({"\"" + lines[i].text + "\"", rect(boxes.lines[i]), false});
    // The band holds the backed lines.
    if (boxes.band) shown.push_back({"the splits' band", rect(*boxes.band), false});
    return shown;
}

// ImGui keeps windows in its list after they stop being drawn, so those of an earlier panel must
// be filtered out. WasActive is set from the frame before the current one, which works here
// because the test draws the same windows several frames running.
std::vector<Shown> shownWindows() {
    // These must equal the HUD's window names exactly. A window missing here is still checked for
    // overlaps, but the win screen's text is no longer laid out around it.
    const std::vector<std::string> hudWindows = {"Portrait", "Health", "Time", "Keys", "FPS"};
    std::vector<Shown> shown;
    for (const ImGuiWindow* window : GImGui->Windows) {
        // A child window lies inside its parent and would be reported as overlapping it, so only
        // top-level windows count.
        if (!window->WasActive || window->ParentWindow || window->Hidden) continue;
        const std::string name = window->Name;
        // rfind from position 0 matches only a prefix; this drops ImGui's own fallback window,
        // "Debug##Default".
        if (name.rfind("Debug", 0) == 0) continue;
        const bool hud =
            std::find(hudWindows.begin(), hudWindows.end(), name) != hudWindows.end();
        shown.push_back({name, window->Rect(), hud});
    }
    return shown;
}

TEST(OverlayOverlap, NoPanelLiesOverTheHudAndNoHudWindowOverAnother) {
    const struct {
        int width, height;
    } sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {3840, 2160}};
    const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(look);
    const std::vector<ControlLine> whole = controlLines(defaultKeyTable(), false, {});
    // The start's list is a heading followed by those lines of the whole list that are marked for
    // the start.
    std::vector<ControlLine> start{{"", "Find 4 keys in the maze, then cross the bridge.", true}};
    for (const ControlLine& line : whole)
        if (line.atStart) start.push_back(line);
    OptionsView view;
    view.windowSizes = windowSizesFitting(3840, 2160, {1280, 720});
    // Many rows with long texts make the controls page a demanding case for the layout.
    for (size_t i = 0; i < 28; ++i)
        view.bindings.push_back({static_cast<int>(i), "Show or hide the HUD", "F11, Pad Back", true});

    for (const auto& size : sizes) {
        testing::GlContext context(size.width, size.height);
        ASSERT_TRUE(context.ok());
        ASSERT_TRUE(loadFont());
        Hud hud;
        ASSERT_TRUE(hud.initialise(context.window()));
        // With four sizes, three scales and six panels this makes 72 cases.
        for (const float scale : {1.0f, 2.0f, 3.0f}) {
            hud.setScale(scale);
            for (const Panels panels : {Panels::startList, Panels::wholeList, Panels::pauseAndNotice,
                                        Panels::optionsDisplay, Panels::optionsControls,
                                        Panels::winScreen}) {
                const std::string name = std::string(nameOf(panels)) + "_" +
                                         std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + "_scale" +
                                         std::to_string(static_cast<int>(scale));
                SCOPED_TRACE(name);
                // A fresh state for each case, so no page or other setting carries over from the
                // panel before.
                OptionsPanelState state;
                state.turnTo = panels == Panels::optionsControls ? OptionsPage::controls
                                                                 : OptionsPage::display;
                // The layout follows the frame before: a few frames settle it.
                for (int frame = 0; frame < 6; ++frame) {
                    glClearColor(0.25f, 0.3f, 0.35f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                    hud.draw(3, size.width, size.height, 100, 0, 0, 60.0f, 123.45);
                    // Read after the HUD is drawn in this frame; the notice and the pause panel
                    // are stacked downwards from here.
                    float top = panelsBottom(size.height);
                    switch (panels) {
                    case Panels::startList:
                        drawControlsPanel(start, size.width, size.height);
                        break;
                    case Panels::wholeList:
                        drawControlsPanel(whole, size.width, size.height);
                        break;
                    case Panels::pauseAndNotice:
                        // The notice comes first because it returns the height at which the pause
                        // panel may begin.
                        top = drawNotice("The last run ended in a crash; its report is "
                                         "/home/player/.local/state/vantreval/crash.txt",
                                         size.width, size.height, top);
                        drawPausePanel({"F3", "F10", "F4", "Escape"}, size.width, size.height,
                                       top);
                        break;
                    case Panels::optionsDisplay:
                    // Both pages share one call; turnTo, set above, chooses between them.
                    case Panels::optionsControls:
                        drawOptionsPanel(view, state, size.width, size.height);
                        break;
                    case Panels::winScreen:
                        break; // screen text, placed below
                    }
                    hud.render();
                }
                std::vector<Shown> shown = shownWindows();
                // The HUD's windows must be collected first, as the text is laid out around them.
                // winScreenText has returned its own list before shown starts to grow.
                if (panels == Panels::winScreen)
                    for (Shown& line : winScreenText(size.width, size.height, scale, shown))
                        shown.push_back(std::move(line));
                const ImRect window(0.0f, 0.0f, static_cast<float>(size.width),
                                    static_cast<float>(size.height));
                // Starting b at a + 1 checks each pair once and never a rectangle against itself.
                // Overlaps is strict, so rectangles that merely share an edge pass, and Contains
                // lets one touch the window's border.
                for (size_t a = 0; a < shown.size(); ++a) {
                    EXPECT_TRUE(window.Contains(shown[a].rect)) << shown[a].name << " runs out";
                    for (size_t b = a + 1; b < shown.size(); ++b)
                        EXPECT_FALSE(shown[a].rect.Overlaps(shown[b].rect))
                            << shown[a].name << " and " << shown[b].name << " overlap";
                }
                // Keeps 36 pictures: three sizes, two scales and six panels. The overlap checks
                // above still cover the cases without one.
                if (size.width <= 1920 && (scale == 1.0f || scale == 2.0f))
                    testing::writeFramePng(look / ("overlap_" + name + ".png"), size.width,
                                           size.height);
            }
        }
        // The HUD is shut down while its context still exists; the context goes at the end of this
        // pass of the loop.
        hud.shutdown();
    }
}

} // namespace
} // namespace vantreval
