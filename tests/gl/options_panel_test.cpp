// The options panel drawn for real: it fits the window at the sizes players
// use, the pad (fed from the game's own reading) moves the focus and changes
// values, B backs out and saves. Each page, and the pause panel that leads
// to it, is also written as a PNG under build/look/ to be looked at.
#include "app/game_bindings.h"
#include "app/options/options_panel_state.h"
#include "hud/hud.h"
#include "hud/options_panel.h"
#include "hud/overlay_panels.h"
#include "support/frame_capture.h"
#include "support/gl_context.h"
#include "support/panel_frame.h"
#include "support/sample_options_view.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

namespace vantreval {
namespace {

using testing::padAtRest;
using testing::padWith;

// One frame of the panel; `pad` is what the pad reads during it.
OptionsRequest frame(Hud& hud, const OptionsView& view, OptionsPanelState& state, int width,
                     int height, PadNavigation pad = {}) {
    return testing::panelFrame(hud, pad,
                               [&] { return drawOptionsPanel(view, state, width, height); });
}

// A press is a frame down and a frame up.
OptionsRequest press(Hud& hud, const OptionsView& view, OptionsPanelState& state, int w, int h,
                     bool PadNavigation::*button) {
    OptionsRequest request = frame(hud, view, state, w, h, padWith(button));
    const OptionsRequest released = frame(hud, view, state, w, h, padAtRest());
    if (request.empty()) request = released;
    return request;
}

const char* pageName(OptionsPage page) {
    switch (page) {
    case OptionsPage::display:
        return "display";
    case OptionsPage::controls:
        return "controls";
    case OptionsPage::sound:
        break;
    }
    return "sound";
}

// At an interface scale of 2 too, where the font is twice as large.
TEST(OptionsPanel, EveryPageFitsTheWindowAndIsWrittenForLooking) {
    const struct {
        int width, height;
        float scale;
    } sizes[] = {{1280, 720, 1.0f}, {800, 600, 1.0f}, {1280, 720, 2.0f}};
    const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(look);
    for (const auto& size : sizes) {
        testing::GlContext context(size.width, size.height);
        ASSERT_TRUE(context.ok());
        Hud hud;
        ASSERT_TRUE(hud.initialise(context.window()));
        hud.setScale(size.scale);
        const OptionsView view = testing::sampleOptionsView();
        for (const OptionsPage page :
             {OptionsPage::display, OptionsPage::controls, OptionsPage::sound}) {
            const std::string name =
                std::string(pageName(page)) + "_" + std::to_string(size.width) + "x" +
                std::to_string(size.height) + (size.scale == 1.0f ? "" : "_scale2");
            SCOPED_TRACE(name);
            OptionsPanelState state;
            state.turnTo = page;
            for (int i = 0; i < 5; ++i) // auto-sized and fitted windows settle in a few frames
                frame(hud, view, state, size.width, size.height);
            EXPECT_EQ(state.page, page);
            EXPECT_EQ(ImGui::GetFontSize(), 13.0f * size.scale);
            const ImGuiWindow* panel = ImGui::FindWindowByName("Options");
            ASSERT_TRUE(panel);
            EXPECT_GE(panel->Pos.x, 0.0f);
            EXPECT_GE(panel->Pos.y, 0.0f);
            EXPECT_LE(panel->Pos.x + panel->Size.x, float(size.width));
            EXPECT_LE(panel->Pos.y + panel->Size.y, float(size.height));
            EXPECT_FALSE(panel->ScrollbarX);
            // Every page fits whole, Apply and Back in view: at a larger
            // scale by drawing the page smaller, never below scale 1.
            EXPECT_FALSE(panel->ScrollbarY) << "the page does not fit";
            EXPECT_GE(panel->FontWindowScale * size.scale, 1.0f) << "no smaller than at scale 1 where it fits";
            // The last frame again, kept for the picture: first as the mouse
            // leaves it, then with the keyboard or pad focus on an item.
            frame(hud, view, state, size.width, size.height);
            testing::writeFramePng(look / ("options_" + name + ".png"), size.width, size.height);
            press(hud, view, state, size.width, size.height, &PadNavigation::down);
            press(hud, view, state, size.width, size.height, &PadNavigation::down);
            frame(hud, view, state, size.width, size.height, padAtRest());
            testing::writeFramePng(look / ("options_" + name + "_focus.png"), size.width,
                                   size.height);
            if (page != OptionsPage::controls) continue;
            // An action with no key, one waiting for its new key, and a
            // swap's notice under the buttons: still whole.
            OptionsView ending = view;
            const auto line = [&ending](const char* label) -> BindingLine& {
                return *std::find_if(ending.bindings.begin(), ending.bindings.end(),
                                     [&](const BindingLine& l) { return l.label == label; });
            };
            line("Jump").keys = "N, Pad A";
            line("Normals").keys = "Space";
            line("Material preview").keys = "no key";
            ending.capturing = line("Health up").action;
            ending.notice = "N moved from Normals to Jump; Normals is now on Space.";
            for (int i = 0; i < 3; ++i)
                frame(hud, ending, state, size.width, size.height);
            const ImGuiWindow* whole = ImGui::FindWindowByName("Options");
            EXPECT_FALSE(whole->ScrollbarY);
            EXPECT_LE(whole->Pos.y + whole->Size.y, float(size.height));
            testing::writeFramePng(look / ("options_" + name + "_end.png"), size.width,
                                   size.height);
        }
        hud.shutdown();
    }
}

TEST(OptionsPanel, ThePadMovesTheFocusChangesAValueAndBBacksOutSaving) {
    const int w = 1280, h = 720;
    testing::GlContext context(w, h);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const OptionsView view = testing::sampleOptionsView();
    OptionsPanelState state;
    for (int i = 0; i < 3; ++i)
        frame(hud, view, state, w, h, padAtRest());
    ASSERT_EQ(state.page, OptionsPage::display);
    ASSERT_FALSE(view.current.display.fullscreen);

    // From the page's tab, down to the first setting (full screen) and A.
    press(hud, view, state, w, h, &PadNavigation::down);
    press(hud, view, state, w, h, &PadNavigation::activate);
    EXPECT_TRUE(state.draft.display.fullscreen) << "A toggled the focused checkbox";
    EXPECT_EQ(view.current, OptionValues{}) << "nothing is in force before Apply";

    // B leaves the panel and asks for the edit to be applied.
    const OptionsRequest request = press(hud, view, state, w, h, &PadNavigation::cancel);
    EXPECT_TRUE(request.close);
    ASSERT_TRUE(request.apply);
    EXPECT_TRUE(request.apply->display.fullscreen);
    hud.shutdown();
}

// Each list of the Display page opens from the pad (and so the keyboard,
// which ImGui navigates alike), stays open, and takes the next entry.
TEST(OptionsPanel, EachDisplayListOpensAndTakesAnotherEntry) {
    const struct {
        const char* list;
        int downs; // from the page's tab
        std::function<bool(const DisplayOptions&)> changed;
    } lists[] = {
        {"Window size", 2, [](const DisplayOptions& d) { return d.width != 1280; }},
        {"Vsync", 3, [](const DisplayOptions& d) { return d.vsync == true; }},
        {"Frame cap", 4, [](const DisplayOptions& d) { return d.maxFps == 30; }},
        {"Render profile", 5,
         [](const DisplayOptions& d) { return d.profile == ProfileOption::low; }},
        {"Render scale", 6, [](const DisplayOptions& d) { return d.renderScale == 1.0f; }},
        {"Interface scale", 7, [](const DisplayOptions& d) { return d.uiScale == 1.0f; }},
    };
    const int w = 1280, h = 720;
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        testing::GlContext context(w, h);
        ASSERT_TRUE(context.ok());
        Hud hud;
        ASSERT_TRUE(hud.initialise(context.window()));
        const OptionsView view = testing::sampleOptionsView();
        OptionsPanelState state;
        for (int i = 0; i < 3; ++i)
            frame(hud, view, state, w, h, padAtRest());
        for (int i = 0; i < list.downs; ++i)
            press(hud, view, state, w, h, &PadNavigation::down);
        press(hud, view, state, w, h, &PadNavigation::activate);
        frame(hud, view, state, w, h, padAtRest());
        EXPECT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) << "the list closed again";
        press(hud, view, state, w, h, &PadNavigation::down);
        press(hud, view, state, w, h, &PadNavigation::activate);
        EXPECT_TRUE(list.changed(state.draft.display)) << "the next entry was not taken";
        EXPECT_EQ(view.current.display, DisplayOptions{}) << "nothing is in force before Apply";
        const OptionsRequest request = press(hud, view, state, w, h, &PadNavigation::cancel);
        ASSERT_TRUE(request.apply);
        EXPECT_TRUE(list.changed(request.apply->display));
        hud.shutdown();
    }
}

// A focused slider steps with the arrows at once, from the keyboard as a
// player types; Up and Down still move on.
TEST(OptionsPanel, AFocusedSliderStepsWithTheArrowsWithoutSpaceFirst) {
    const int w = 1280, h = 720;
    testing::GlContext context(w, h);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const OptionsView view = testing::sampleOptionsView();
    OptionsPanelState state;
    const auto tap = [&](int key) {
        latchKeyPress(key);
        frame(hud, view, state, w, h);
        frame(hud, view, state, w, h);
    };
    for (int i = 0; i < 3; ++i)
        frame(hud, view, state, w, h);
    tap(GLFW_KEY_RIGHT); // the Controls tab
    tap(GLFW_KEY_SPACE); // into the page, on mouse sensitivity
    ASSERT_EQ(state.page, OptionsPage::controls);
    tap(GLFW_KEY_RIGHT);
    tap(GLFW_KEY_RIGHT);
    EXPECT_FLOAT_EQ(state.draft.controls.mouseSensitivity, 1.1f);
    tap(GLFW_KEY_LEFT);
    EXPECT_FLOAT_EQ(state.draft.controls.mouseSensitivity, 1.05f);
    // The focus stayed on the slider: the next one down is Invert mouse Y.
    tap(GLFW_KEY_DOWN);
    tap(GLFW_KEY_SPACE);
    EXPECT_TRUE(state.draft.controls.invertMouseY);
    hud.shutdown();
}

TEST(OptionsPanel, KeepThisAsksWithTheCountdownAndBGoesBack) {
    const int w = 800, h = 600;
    testing::GlContext context(w, h);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    OptionsView view = testing::sampleOptionsView();
    view.keepSecondsLeft = 12;
    OptionsPanelState state;
    for (int i = 0; i < 3; ++i)
        frame(hud, view, state, w, h, padAtRest());
    const ImGuiWindow* question = ImGui::FindWindowByName("Keep this?");
    ASSERT_TRUE(question && question->WasActive);
    testing::writeFramePng(
        std::filesystem::path(VANTREVAL_BINARY_DIR) / "look" / "options_keep_800x600.png", w, h);
    const OptionsRequest request = press(hud, view, state, w, h, &PadNavigation::cancel);
    EXPECT_EQ(request.keepDisplay, false);
    EXPECT_FALSE(request.close) << "B answers the question, it does not also leave";
    hud.shutdown();
}

// One frame of the pause panel (or, with `shown` false, of the game with
// the panel closed); `pad` is what the pad reads during it.
PauseChoice pauseFrame(Hud& hud, int w, int h, PadNavigation pad = padAtRest(),
                       bool shown = true, const PauseMaze& maze = {}) {
    hud.setPadNavigation([pad] { return pad; });
    hud.beginFrame();
    const PauseChoice choice =
        shown ? drawPausePanel(PauseKeys{"F3", "F10", "F4", "Escape", "F8"}, w, h,
                               std::numeric_limits<float>::max(), maze)
              : PauseChoice::none;
    hud.render();
    return choice;
}

// Enter and Keypad Enter press the focused button, as Space does, from the
// panel's first frame on: it opens with its focus shown on Resume. With a
// maze to name, Mazes comes before Quit and the seed's copy button after it.
TEST(PausePanel, EnterPressesTheFocusedButton) {
    const int w = 800, h = 600;
    const PauseMaze noMaze, maze{"Maze: Seed 0000000000c0ffee (large)", true, true};
    const struct {
        int downs;
        int key;
        PauseChoice pressed;
        const PauseMaze& maze;
    } cases[] = {
        {0, GLFW_KEY_ENTER, PauseChoice::resume, noMaze},
        {1, GLFW_KEY_KP_ENTER, PauseChoice::options, noMaze},
        {3, GLFW_KEY_ENTER, PauseChoice::quit, noMaze},
        {3, GLFW_KEY_ENTER, PauseChoice::mazes, maze},
        {4, GLFW_KEY_ENTER, PauseChoice::quit, maze},
        {5, GLFW_KEY_KP_ENTER, PauseChoice::copyMaze, maze},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downs);
        testing::GlContext context(w, h);
        ASSERT_TRUE(context.ok());
        Hud hud;
        ASSERT_TRUE(hud.initialise(context.window()));
        const auto frame = [&](PadNavigation pad = padAtRest()) {
            return pauseFrame(hud, w, h, pad, true, c.maze);
        };
        for (int i = 0; i < 3; ++i) // the first one measures the panel, unseen
            EXPECT_EQ(frame(), PauseChoice::none);
        for (int i = 0; i < c.downs; ++i)
            for (const PadNavigation pad : {padWith(&PadNavigation::down), padAtRest()})
                EXPECT_EQ(frame(pad), PauseChoice::none);
        latchKeyPress(c.key);
        EXPECT_EQ(frame(), c.pressed);
        EXPECT_EQ(frame(), PauseChoice::none) << "one press, one choice";
        hud.shutdown();
    }
}

// Resumed by Enter, played on with the mouse (which hides ImGui's keyboard
// focus and lets the pointer hover), paused again: Enter still takes
// Resume, and Down three times and Enter take Quit.
TEST(PausePanel, PausedAgainAfterAResumeByEnterItsKeysStillWork) {
    const int w = 800, h = 600;
    testing::GlContext context(w, h);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const auto playOn = [&] {
        for (int i = 0; i < 3; ++i)
            pauseFrame(hud, w, h, padAtRest(), false);
        GImGui->NavDisableHighlight = true; // as the pointer's moves leave it
        GImGui->NavDisableMouseHover = false;
    };
    pauseFrame(hud, w, h);
    latchKeyPress(GLFW_KEY_ENTER);
    EXPECT_EQ(pauseFrame(hud, w, h), PauseChoice::resume);
    playOn();
    pauseFrame(hud, w, h);
    latchKeyPress(GLFW_KEY_ENTER);
    EXPECT_EQ(pauseFrame(hud, w, h), PauseChoice::resume) << "paused again, Enter resumes";
    playOn();
    pauseFrame(hud, w, h);
    for (int i = 0; i < 3; ++i)
        for (const PadNavigation pad : {padWith(&PadNavigation::down), padAtRest()})
            EXPECT_EQ(pauseFrame(hud, w, h, pad), PauseChoice::none);
    latchKeyPress(GLFW_KEY_KP_ENTER);
    EXPECT_EQ(pauseFrame(hud, w, h), PauseChoice::quit);
    hud.shutdown();
}

// The pause panel names each button's key as bound, and its buttons grow to
// the longest name rather than cut it.
TEST(PausePanel, ItsButtonsNameTheBoundKeysAndFit) {
    const int w = 800, h = 600;
    testing::GlContext context(w, h);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const std::filesystem::path look = std::filesystem::path(VANTREVAL_BINARY_DIR) / "look";
    std::filesystem::create_directories(look);
    float shortWidth = 0.0f;
    for (const PauseKeys& keys : {PauseKeys{"F3", "F10", "F4", "Escape"},
                                  PauseKeys{"Keypad Enter", "", "Right Control", "Escape"}}) {
        for (int i = 0; i < 3; ++i) {
            glClearColor(0.25f, 0.3f, 0.35f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            hud.beginFrame();
            EXPECT_EQ(drawPausePanel(keys, w, h), PauseChoice::none);
            hud.render();
        }
        const ImGuiWindow* panel = ImGui::FindWindowByName("Paused");
        ASSERT_TRUE(panel);
        EXPECT_GE(panel->Pos.x, 0.0f);
        EXPECT_LE(panel->Pos.x + panel->Size.x, float(w));
        const float longest = ImGui::CalcTextSize(("Controls (" + keys.controls + ")").c_str()).x;
        EXPECT_GE(panel->ContentSize.x, longest) << keys.controls << " is cut";
        if (shortWidth == 0.0f) {
            shortWidth = panel->Size.x;
            testing::writeFramePng(look / "pause_800x600.png", w, h);
        } else {
            EXPECT_GT(panel->Size.x, shortWidth);
            testing::writeFramePng(look / "pause_long_keys_800x600.png", w, h);
        }
    }
    hud.shutdown();
}

} // namespace
} // namespace vantreval
