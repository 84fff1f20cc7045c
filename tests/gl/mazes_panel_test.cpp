// The Mazes page drawn for real: it fits the window at the sizes players
// use, the pad walks its rows and plays the maze under the focus, a seed
// typed into its field comes back with Enter, Escape leaves the field before
// the page. The page is written as a PNG under build/look/ to be looked at.
#include "app/game/maze_menu.h"
#include "hud/hud.h"
#include "hud/mazes_panel.h"
#include "support/frame_capture.h"
#include "support/gl_context.h"
#include "support/panel_frame.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace vantreval {
namespace {

constexpr level::CivilDate today{2027, 1, 4};

using testing::padAtRest;
using testing::padWith;

class PageDriver {
public:
    PageDriver(int width, int height) : width_(width), height_(height), context_(width, height) {
        ok_ = context_.ok() && hud_.initialise(context_.window());
        view_ = mazesView(mazeRows(today, state.size, level::originalMaze()), level::originalMaze());
    }
    ~PageDriver() {
        if (ok_) hud_.shutdown();
    }
    bool ok() const { return ok_; }

    // One frame of the page; `pad` is what the pad reads during it.
    MazesRequest frame(PadNavigation pad = padAtRest()) {
        return testing::panelFrame(hud_, pad,
                                   [&] { return drawMazesPanel(view_, state, width_, height_); });
    }
    // A press is a frame down and a frame up; the request of either.
    MazesRequest press(bool PadNavigation::*button) {
        MazesRequest request = frame(padWith(button));
        const MazesRequest released = frame();
        return request.empty() ? released : request;
    }
    ImGuiID idOf(const std::string& label) const {
        return ImGui::FindWindowByName("Mazes")->GetID(label.c_str());
    }
    // Down (by the pad) until the focus is on `id`; false when it never gets there.
    bool focusDownTo(ImGuiID id) {
        for (int i = 0; i < 20 && GImGui->NavId != id; ++i)
            press(&PadNavigation::down);
        return GImGui->NavId == id;
    }
    const MazesView& view() const { return view_; }

    MazesPanelState state;

private:
    int width_, height_;
    testing::GlContext context_;
    Hud hud_;
    bool ok_ = false;
    MazesView view_;
};

std::string rowLabel(const MazesView& view, std::size_t row) {
    const std::string text = view.rows[row].playing ? view.rows[row].label + " (playing)"
                                                    : view.rows[row].label;
    return text + "##maze" + std::to_string(row);
}

TEST(MazesPanel, FitsTheWindowAndThePadPlaysTheMazeUnderTheFocus) {
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        PageDriver page(w, h);
        ASSERT_TRUE(page.ok());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(page.frame().empty());
        const ImGuiWindow* panel = ImGui::FindWindowByName("Mazes");
        ASSERT_TRUE(panel);
        EXPECT_GE(panel->Pos.x, 0.0f);
        EXPECT_GE(panel->Pos.y, 0.0f);
        EXPECT_LE(panel->Pos.x + panel->Size.x, float(w));
        EXPECT_LE(panel->Pos.y + panel->Size.y, float(h));
        EXPECT_EQ(panel->ScrollMax.y, 0.0f) << "the whole page shows";
        if (w == 1280)
            testing::writeFramePng(std::filesystem::path(VANTREVAL_BINARY_DIR) / "look" /
                                       "mazes_page_1280x720.png",
                                   w, h);
        // Down from the original: today's, the first small named maze, the
        // first medium one; right: the second medium one, which A plays.
        ASSERT_TRUE(page.focusDownTo(page.idOf(rowLabel(page.view(), 5))));
        page.press(&PadNavigation::right);
        EXPECT_EQ(GImGui->NavId, page.idOf(rowLabel(page.view(), 6)));
        const MazesRequest played = page.press(&PadNavigation::activate);
        EXPECT_EQ(played.row, std::optional<std::size_t>(6));
        EXPECT_TRUE(page.frame().empty()) << "one press, one maze";
        EXPECT_TRUE(page.press(&PadNavigation::cancel).close);
    }
}

TEST(MazesPanel, ASeedTypedComesBackWithEnterAndEscapeLeavesTheFieldFirst) {
    PageDriver page(800, 600);
    ASSERT_TRUE(page.ok());
    for (int i = 0; i < 3; ++i)
        page.frame();
    const ImGuiID field = page.idOf("##seed");
    ASSERT_TRUE(page.focusDownTo(field));
    latchKeyPress(GLFW_KEY_ENTER); // Enter starts typing in a field
    EXPECT_FALSE(page.frame().seedEntered) << "the Enter that starts typing plays nothing";
    ASSERT_EQ(ImGui::GetActiveID(), field);
    for (const char c : std::string("c0ffeeg")) // not a hex digit: the field drops it
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
    EXPECT_TRUE(page.frame().empty());
    EXPECT_STREQ(page.state.seed.data(), "c0ffee");
    latchKeyPress(GLFW_KEY_ENTER);
    EXPECT_TRUE(page.frame().seedEntered);

    // Typing again (a frame after the last Enter let go), Escape leaves
    // the field and the page stays.
    page.frame();
    latchKeyPress(GLFW_KEY_ENTER);
    page.frame();
    ASSERT_EQ(ImGui::GetActiveID(), field);
    latchKeyPress(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(page.frame().close);
    page.frame();
    EXPECT_NE(ImGui::GetActiveID(), field);
    latchKeyPress(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(page.frame().close);
}

} // namespace
} // namespace vantreval
