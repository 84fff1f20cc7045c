#include "support/shown_run.h"
#include "app/control_names.h"
#include "app/game/game_globals.h"
#include "app/keys/key_table.h"
#include "app/glfw_input.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "hud/overlay_panels.h"
#include "physics/camera.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vantreval {
namespace {

using Rgb = std::array<unsigned char, 3>;

const Rgb background = {64, 128, 192};
const Rgb greyColour = {60, 60, 60};
const Rgb redColour = {255, 0, 0};
const Rgb portraitGreen = {0, 255, 0};
const Rgb keyBlue = {0, 0, 255};

// A 2 x 2 texture of one colour, standing in for a HUD picture.
GLuint solidTexture(Rgb colour) {
    std::array<unsigned char, 12> texels{};
    for (int i = 0; i < 4; ++i)
        std::copy(colour.begin(), colour.end(), texels.begin() + i * 3);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// The portrait and key pictures of the HUD tests, for as long as the test's context.
struct HudPictures {
    GLuint portrait = solidTexture(portraitGreen);
    GLuint key = solidTexture(keyBlue);
    HudPictures() = default;
    HudPictures(const HudPictures&) = delete;
    HudPictures& operator=(const HudPictures&) = delete;
    ~HudPictures() {
        glDeleteTextures(1, &portrait);
        glDeleteTextures(1, &key);
    }
};

// The window's back buffer, rows top-down like ImGui's coordinates.
class Frame {
public:
    Frame(int width, int height) : width_(width), height_(height) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        pixels_.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgba[(std::size_t(height - 1 - y) * width + x) * 4];
                pixels_[std::size_t(y) * width + x] = {p[0], p[1], p[2]};
            }
    }
    Rgb at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    int width() const { return width_; }
    int height() const { return height_; }

    struct Box {
        int minX, minY, maxX, maxY; // inclusive; minX > maxX when empty
        bool empty() const { return minX > maxX; }
        int width() const { return maxX - minX + 1; }
        int height() const { return maxY - minY + 1; }
    };
    Box boundsOf(Rgb colour) const {
        Box box{width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) == colour) {
                    box.minX = std::min(box.minX, x);
                    box.maxX = std::max(box.maxX, x);
                    box.minY = std::min(box.minY, y);
                    box.maxY = std::max(box.maxY, y);
                }
        return box;
    }
    int countInRow(int y, Rgb colour) const {
        int count = 0;
        for (int x = 0; x < width_; ++x)
            count += at(x, y) == colour;
        return count;
    }
    bool plain() const {
        return std::all_of(pixels_.begin(), pixels_.end(),
                           [](const Rgb& p) { return p == background; });
    }

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

void expectInside(const Frame::Box& box, const HudWindowLayout& window) {
    SCOPED_TRACE(window.name);
    EXPECT_GE(box.minX, window.position.x);
    EXPECT_GE(box.minY, window.position.y);
    EXPECT_LE(box.maxX, window.position.x + window.size.x);
    EXPECT_LE(box.maxY, window.position.y + window.size.y);
}

void clearScreen() {
    glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// One frame of the HUD in a hidden full-HD window, read back per health figure.
TEST(HudFrame, BarPicturesAndWindowsWhereTheLayoutPutsThem) {
    constexpr int W = 1920, H = 1080;
    testing::GlContext context(W, H);
    ASSERT_TRUE(context.ok());
    const HudPictures pictures;
    const GLuint portrait = pictures.portrait, key = pictures.key;
    glViewport(0, 0, W, H);

    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const HudLayout layout = computeHudLayout(W, H, 100, 2);

    for (const int shownHealth : {50, 100, 0}) {
        SCOPED_TRACE(shownHealth);
        clearScreen();
        hud.draw(2, W, H, shownHealth, portrait, key, 60.0f);
        hud.render();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const Frame frame(W, H);

        // The bar: grey and red pixels on its lowest row (below the number).
        int barRow = -1;
        for (int y = 0; y < int(layout.health.size.y); ++y)
            if (frame.countInRow(y, greyColour) + frame.countInRow(y, redColour) > 0) barRow = y;
        ASSERT_GE(barRow, 0);
        const int red = frame.countInRow(barRow, redColour);
        const int grey = frame.countInRow(barRow, greyColour);
        EXPECT_NEAR(red + grey, layout.barWidth, 1.0);
        EXPECT_NEAR(red, layout.barWidth * float(shownHealth) / 100.0f, 1.0);

        const Frame::Box picture = frame.boundsOf(portraitGreen);
        ASSERT_FALSE(picture.empty());
        EXPECT_NEAR(picture.width(), layout.portraitImageSize.x, 1.0);
        EXPECT_NEAR(picture.height(), layout.portraitImageSize.y, 1.0);
        expectInside(picture, layout.portrait);

        const Frame::Box keyPicture = frame.boundsOf(keyBlue);
        ASSERT_FALSE(keyPicture.empty());
        EXPECT_NEAR(keyPicture.width(), layout.keyImageSize.x, 1.0);
        EXPECT_NEAR(keyPicture.height(), layout.keyImageSize.y, 1.0);
        expectInside(keyPicture, layout.keys);

        // From the second frame on all five windows show (the time window
        // measures itself on its first frame), each from its top-left corner.
        // The time and frame-rate windows are moved up as far as they would
        // reach below the screen's edge.
        if (shownHealth != 50) {
            ASSERT_EQ(hud.placements().size(), 5u);
            for (const HudWindowPlacement& window : hud.placements()) {
                SCOPED_TRACE(window.name);
                EXPECT_NE(frame.at(int(window.position.x) + 3, int(window.position.y) + 3),
                          background);
            }
            const HudWindowPlacement& time = hud.placements()[2];
            const HudWindowPlacement& fps = hud.placements()[4];
            // (ImGui puts windows on whole pixels.)
            EXPECT_EQ(time.position.x, std::floor(layout.time.position.x));
            EXPECT_EQ(time.position.y,
                      std::floor(std::min(layout.time.position.y, H - time.size.y)));
            EXPECT_EQ(fps.position, glm::floor(glm::vec2(0.0f, H - layout.fps.size.y)));
            // ... and not before it, where no other window lies.
            EXPECT_EQ(frame.at(int(time.position.x) - 3, int(time.position.y) + 3), background);
            EXPECT_EQ(frame.at(3, int(fps.position.y) - 3), background);
            EXPECT_EQ(frame.at(int(layout.keys.position.x) - 3, 3), background);
        }
    }

    // Hidden: the frame builds no HUD, so rendering leaves the screen alone.
    clearScreen();
    hud.render();
    EXPECT_TRUE(Frame(W, H).plain());

    hud.shutdown();
}

class HudCallbacks : public testing::GlTest {};

// The overlay's back end sits in front of the game's callbacks and passes
// every event on, so both see it; shutting down gives the window back.
TEST_F(HudCallbacks, GameCallbacksStillRunAfterInitialise) {
    GLFWwindow* window = context->window();
    GlfwFrameSource source(window);
    registerInputCallbacks(window, source);
    // The game sees the events once the frame's record is applied.
    auto applyFrame = [&source] { testing::applyToShown(source.takeInput(GameClock{})); };
    Hud hud;
    ASSERT_TRUE(hud.initialise(window));

    // Whatever GLFW would call for each event now.
    const GLFWkeyfun key = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, key);
    const GLFWscrollfun scroll = glfwSetScrollCallback(window, nullptr);
    glfwSetScrollCallback(window, scroll);
    const GLFWcursorposfun cursor = glfwSetCursorPosCallback(window, nullptr);
    glfwSetCursorPosCallback(window, cursor);
    const GLFWframebuffersizefun resize = glfwSetFramebufferSizeCallback(window, nullptr);
    glfwSetFramebufferSizeCallback(window, resize);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(resize, nullptr);
    EXPECT_NE(key, &keyCallback); // the overlay's own sits in front

    const bool hudShown = showHud;
    key(window, GLFW_KEY_H, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(ImGui::GetIO().KeysDown[GLFW_KEY_H]);
    applyFrame();
    EXPECT_NE(showHud, hudShown);
    key(window, GLFW_KEY_H, 0, GLFW_RELEASE, 0);
    applyFrame();
    EXPECT_NE(showHud, hudShown); // toggles on press only

    camera.distance = 3.0f;
    scroll(window, 0.0, 1.0);
    EXPECT_FLOAT_EQ(ImGui::GetIO().MouseWheel, 1.0f);
    applyFrame();
    EXPECT_FLOAT_EQ(camera.distance, 2.5f);

    const float yaw = camera.yaw;
    cursor(window, 100.0, 100.0);
    cursor(window, 140.0, 100.0);
    applyFrame();
    EXPECT_NE(camera.yaw, yaw);

    resize(window, 17, 23);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport[2], 17);
    EXPECT_EQ(viewport[3], 23);

    hud.shutdown();
    EXPECT_EQ(glfwSetKeyCallback(window, nullptr), &keyCallback);
    EXPECT_EQ(glfwSetScrollCallback(window, nullptr), &scrollCallback);
    showHud = hudShown;
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// At the shipped size, full HD and two smaller ones: after a few frames each
// window lies wholly inside the screen and none shows a scrollbar. Then the
// same HUD, on with a new size each time, lays itself out again.
TEST(HudFrame, WindowsLieInsideWithoutScrollbarsAtEverySize) {
    testing::GlContext context(64, 64);
    ASSERT_TRUE(context.ok());
    const HudPictures pictures;
    const GLuint portrait = pictures.portrait, key = pictures.key;
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const struct {
        int width, height;
    } sizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {480, 270}, {1280, 720}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        for (int frame = 0; frame < 3; ++frame) {
            hud.draw(7, size.width, size.height, 100, portrait, key, 60.0f);
            hud.render();
        }
        ASSERT_EQ(hud.placements().size(), 5u);
        const HudLayout layout = computeHudLayout(size.width, size.height, 100, 7);
        for (const HudWindowPlacement& window : hud.placements()) {
            SCOPED_TRACE(window.name);
            EXPECT_GE(window.position.x, 0.0f);
            EXPECT_GE(window.position.y, 0.0f);
            EXPECT_LE(window.position.x + window.size.x, float(size.width) + 0.01f);
            EXPECT_LE(window.position.y + window.size.y, float(size.height) + 0.01f);
            EXPECT_GT(window.size.x, 0.0f);
            EXPECT_FALSE(window.scrollbar);
        }
        // Windows that fit where they were designed stay there (on whole pixels).
        EXPECT_EQ(hud.placements()[0].position, glm::floor(layout.portrait.position));
        EXPECT_EQ(hud.placements()[1].position, glm::floor(layout.health.position));
        EXPECT_EQ(hud.placements()[3].position, glm::floor(layout.keys.position));
        // ... and keep their size, down to ImGui's smallest window (32 pixels a side).
        EXPECT_EQ(hud.placements()[1].size, glm::max(glm::floor(layout.health.size), 32.0f));
    }
    hud.shutdown();
}

// Folded in an imgui.ini (a click on a title's arrow, kept by ImGui), the
// windows still open with their pictures and bar.
TEST(HudFrame, WindowsFoldedInTheSavedSettingsOpenAllTheSame) {
    constexpr int W = 1280, H = 720;
    testing::GlContext context(W, H);
    ASSERT_TRUE(context.ok());
    const HudPictures pictures;
    const GLuint portrait = pictures.portrait, key = pictures.key;
    glViewport(0, 0, W, H);
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    std::string folded;
    for (const char* name : {"Portrait", "Health", "Time", "Keys", "FPS"})
        folded += std::string("[Window][") + name + "]\nPos=0,0\nSize=32,32\nCollapsed=1\n\n";
    ImGui::LoadIniSettingsFromMemory(folded.c_str(), folded.size());

    const HudLayout layout = computeHudLayout(W, H, 100, 2);
    for (int frame = 0; frame < 2; ++frame) {
        clearScreen();
        hud.draw(2, W, H, 100, portrait, key, 60.0f);
        hud.render();
    }
    const Frame frame(W, H);
    EXPECT_FALSE(frame.boundsOf(portraitGreen).empty());
    EXPECT_FALSE(frame.boundsOf(keyBlue).empty());
    EXPECT_FALSE(frame.boundsOf(redColour).empty());
    ASSERT_EQ(hud.placements().size(), 5u);
    EXPECT_EQ(hud.placements()[0].size, glm::max(glm::floor(layout.portrait.size), 32.0f));
    hud.shutdown();
}

// A screenshot's "Saved PATH" while the controls show at the start: the line
// stays readable above the panel instead of covering it.
TEST(OverlayPanels, TheNoticeSitsAboveTheControlsPanel) {
    // ImGui keeps a window inside the display: the context is as large as the largest size.
    testing::GlContext context(1920, 1080);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    std::vector<ControlLine> lines(12, ControlLine{"F11 or Alt+Enter", "show or hide these"});
    const std::string notice =
        "Saved /home/player/.local/share/vantreval/screenshots/vantreval-20260101-120000.png";
    const struct { int width, height; } sizes[] = {{1280, 720}, {1920, 1080}, {800, 600}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        float top = 0.0f;
        for (int frame = 0; frame < 3; ++frame) { // auto-sized windows settle after a frame
            hud.beginFrame();
            top = drawControlsPanel(lines, size.width, size.height);
            drawNotice(notice, size.width, size.height, top);
            hud.render();
        }
        const ImGuiWindow* panel = ImGui::FindWindowByName("Controls");
        const ImGuiWindow* line = ImGui::FindWindowByName("Notice");
        ASSERT_TRUE(panel && line);
        EXPECT_EQ(top, panel->Pos.y);
        EXPECT_LE(line->Pos.y + line->Size.y, panel->Pos.y);
        EXPECT_GE(line->Pos.y, 0.0f);
        EXPECT_LE(panel->Pos.y + panel->Size.y, float(size.height));
    }
    // Alone, the notice keeps its place low in the middle.
    for (int frame = 0; frame < 2; ++frame) {
        hud.beginFrame();
        drawNotice(notice, 1280, 720);
        hud.render();
    }
    const ImGuiWindow* line = ImGui::FindWindowByName("Notice");
    ASSERT_TRUE(line);
    EXPECT_FLOAT_EQ(line->Pos.y + line->Size.y, 720.0f * 0.85f);
    hud.shutdown();
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// What one HUD frame at 1280 x 720 shows at an interface scale.
struct ScaledHud {
    Frame::Box portrait, key, timeText;
    std::vector<HudWindowPlacement> windows;
};

ScaledHud drawScaledHud(Hud& hud, float scale, GLuint portrait, GLuint key) {
    constexpr int W = 1280, H = 720;
    hud.setScale(scale);
    for (int frame = 0; frame < 3; ++frame) { // the time window measures itself first
        clearScreen();
        hud.draw(3, W, H, 100, portrait, key, 60.0f, 12.5);
        hud.render();
    }
    const Frame frame(W, H);
    ScaledHud shown{frame.boundsOf(portraitGreen), frame.boundsOf(keyBlue), {}, hud.placements()};
    // The time's letters: the window's bright pixels.
    const HudWindowPlacement& time = hud.placements()[2];
    Frame::Box text{W, H, -1, -1};
    for (int y = int(time.position.y); y < int(time.position.y + time.size.y); ++y)
        for (int x = int(time.position.x); x < int(time.position.x + time.size.x); ++x)
            if (frame.at(x, y)[0] > 200 && frame.at(x, y)[1] > 200) {
                text.minX = std::min(text.minX, x);
                text.maxX = std::max(text.maxX, x);
                text.minY = std::min(text.minY, y);
                text.maxY = std::max(text.maxY, y);
            }
    shown.timeText = text;
    return shown;
}

// At interface scale 2 the font is rasterised twice as large and the HUD's
// windows and pictures are twice the size, all still inside the window; back
// at 1 everything is as before.
// Paused with the controls asked for and a notice up: the three lie one above
// the other, none over the next, where the window has room for them.
TEST(OverlayPanels, ThePausePanelSitsAboveTheControlsPanelAndTheNotice) {
    // ImGui keeps a window inside the display: the context is as large as the largest size.
    testing::GlContext context(1920, 1080);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const std::vector<ControlLine> lines = controlLines(defaultKeyTable(), false);
    const PauseKeys keys{"F3", "F10", "F4", "Escape"};
    const auto settle = [&](int width, int height, bool controls, bool notice) {
        for (int frame = 0; frame < 3; ++frame) { // auto-sized windows settle after a frame
            hud.beginFrame();
            float top = static_cast<float>(height);
            if (controls) top = drawControlsPanel(lines, width, height);
            if (notice) top = drawNotice("Saved screenshot.png", width, height, top);
            drawPausePanel(keys, width, height, top);
            hud.render();
        }
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        settle(width, height, true, true);
        const ImGuiWindow* pause = ImGui::FindWindowByName("Paused");
        const ImGuiWindow* notice = ImGui::FindWindowByName("Notice");
        const ImGuiWindow* panel = ImGui::FindWindowByName("Controls");
        ASSERT_TRUE(pause && notice && panel);
        EXPECT_GE(pause->Pos.y, 0.0f);
        EXPECT_LE(pause->Pos.y + pause->Size.y, notice->Pos.y);
        EXPECT_LE(notice->Pos.y + notice->Size.y, panel->Pos.y);

        // Alone it keeps the middle.
        settle(width, height, false, false);
        EXPECT_NEAR(pause->Pos.y + pause->Size.y * 0.5f, height * 0.5f, 1.0f);
    }
    // Where the list leaves no room above it, the panel stays inside the window.
    settle(800, 600, true, true);
    const ImGuiWindow* pause = ImGui::FindWindowByName("Paused");
    ASSERT_TRUE(pause);
    EXPECT_GE(pause->Pos.y, 0.0f);
    hud.shutdown();
}

TEST(HudFrame, AnInterfaceScaleOfTwoDoublesTextAndWindowsAndKeepsThemInside) {
    testing::GlContext context(1280, 720);
    ASSERT_TRUE(context.ok());
    glViewport(0, 0, 1280, 720);
    const HudPictures pictures;
    const GLuint portrait = pictures.portrait, key = pictures.key;
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));

    const ScaledHud one = drawScaledHud(hud, 1.0f, portrait, key);
    EXPECT_EQ(ImGui::GetFontSize(), 13.0f);
    const ScaledHud two = drawScaledHud(hud, 2.0f, portrait, key);
    EXPECT_EQ(ImGui::GetFontSize(), 26.0f) << "rasterised at the scaled size";
    EXPECT_EQ(interfaceScaleInUse(), 2.0f);
    ASSERT_FALSE(one.timeText.empty());
    ASSERT_FALSE(two.timeText.empty());
    EXPECT_NEAR(two.timeText.width(), 2 * one.timeText.width(), 4);
    EXPECT_NEAR(two.timeText.height(), 2 * one.timeText.height(), 3);
    EXPECT_NEAR(two.portrait.width(), 2 * one.portrait.width(), 2);
    EXPECT_NEAR(two.portrait.height(), 2 * one.portrait.height(), 2);
    EXPECT_NEAR(two.key.width(), 2 * one.key.width(), 2);
    ASSERT_EQ(two.windows.size(), 5u);
    for (size_t i = 0; i < two.windows.size(); ++i) {
        const HudWindowPlacement& window = two.windows[i];
        SCOPED_TRACE(window.name);
        EXPECT_GE(window.position.x, 0.0f);
        EXPECT_GE(window.position.y, 0.0f);
        EXPECT_LE(window.position.x + window.size.x, 1280.01f);
        EXPECT_LE(window.position.y + window.size.y, 720.01f);
        EXPECT_FALSE(window.scrollbar);
        EXPECT_NEAR(window.size.y, 2 * one.windows[i].size.y, 3.0f);
    }
    // The top left grows from the corner: the health bar moves out with the portrait.
    EXPECT_NEAR(two.windows[1].position.x, 2 * one.windows[1].position.x, 1.0f);

    const ScaledHud again = drawScaledHud(hud, 1.0f, portrait, key);
    EXPECT_EQ(ImGui::GetFontSize(), 13.0f);
    EXPECT_EQ(again.timeText.width(), one.timeText.width());
    for (size_t i = 0; i < again.windows.size(); ++i)
        EXPECT_EQ(again.windows[i].size, one.windows[i].size) << again.windows[i].name;

    hud.shutdown();
}

} // namespace
} // namespace vantreval

namespace vantreval {
namespace {

// At interface scale 2 the controls' full list (24 lines) is taller than a
// 1280 x 720 window at the scaled font: it is drawn as large as fits, whole.
TEST(OverlayPanels, TheControlsListFitsTheWindowAtALargeInterfaceScale) {
    testing::GlContext context(1280, 720);
    ASSERT_TRUE(context.ok());
    Hud hud;
    ASSERT_TRUE(hud.initialise(context.window()));
    const std::vector<ControlLine> lines(24, ControlLine{"F11 or Alt+Enter", "full screen"});
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        hud.setScale(scale);
        for (int frame = 0; frame < 3; ++frame) {
            hud.beginFrame();
            drawControlsPanel(lines, 1280, 720);
            hud.render();
        }
        const ImGuiWindow* panel = ImGui::FindWindowByName("Controls");
        ASSERT_TRUE(panel);
        EXPECT_GE(panel->Pos.y, 0.0f);
        EXPECT_LE(panel->Pos.y + panel->Size.y, 720.0f);
        EXPECT_FALSE(panel->ScrollbarY);
        const float textPixels = panel->FontWindowScale * ImGui::GetFont()->FontSize;
        if (scale == 1.0f) {
            EXPECT_EQ(textPixels, 13.0f) << "at scale 1 as always";
        } else {
            EXPECT_GT(textPixels, 13.0f) << "larger than at scale 1";
            EXPECT_LT(textPixels, 26.0f) << "as large as fits";
        }
    }
    hud.shutdown();
}

} // namespace
} // namespace vantreval
