#include "hud/hud.h"

#include "hud/drawn_texts.h"
#include "hud/hud_layout.h"
#include "hud/interface_font.h"
#include "hud/panel_widgets.h"

#include "framework/translation.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <iterator>

namespace vantreval {
namespace {

// No scrollbars: at small window sizes the content can be a few pixels taller
// than its window, and a scrollbar then covers the picture.
const ImGuiWindowFlags windowFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoScrollbar |
                                      ImGuiWindowFlags_NoScrollWithMouse;
const ImU32 barGrey = IM_COL32(60, 60, 60, 255);
const ImU32 barRed = IM_COL32(255, 0, 0, 255);
const ImU32 white = IM_COL32(255, 255, 255, 255);
// ImGui's own font, at the size it is drawn at scale 1.
constexpr float defaultFontPixels = 13.0f;
float scaleInUse = 1.0f;

ImVec2 toImVec2(glm::vec2 v) {
    return {v.x, v.y};
}

ImTextureID textureId(unsigned int texture) {
    // A GL texture name is a 32-bit integer, so it is widened to pointer width before it becomes
    // ImGui's handle.
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

void picture(unsigned int texture, glm::vec2 size) {
    // The corners (0, 0) and (1, 1) show the whole texture, the white tint leaves its colours
    // alone and the border is fully transparent.
    ImGui::Image(textureId(texture), toImVec2(size), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f),
                 ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

// Every frame, so that the windows follow a change of the window's size. A
// window is kept wholly inside; one that sizes itself (the time) is kept
// inside by the size it had in the previous frame.
void Hud::beginWindow(const HudWindowLayout& window, int windowWidth, int windowHeight,
                      float textFit) {
    HudWindowPlacement* previous = nullptr;
    for (HudWindowPlacement& placed : placements_)
        if (placed.name == window.name) previous = &placed;
    const ImVec2 smallest = ImGui::GetStyle().WindowMinSize; // ImGui's floor on every window
    const glm::vec2 size = window.sized ? glm::max(window.size, glm::vec2(smallest.x, smallest.y))
                           : previous   ? previous->size
                                        : glm::vec2(0.0f);
    const glm::vec2 position = positionInside(window.position, size, windowWidth, windowHeight);
    ImGui::SetNextWindowPos(toImVec2(position), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
    if (window.sized) ImGui::SetNextWindowSize(toImVec2(window.size), ImGuiCond_Always);
    // Open whatever imgui.ini says: a click on a title's arrow would otherwise
    // fold the window away, and the file would keep it folded at every start.
    ImGui::SetNextWindowCollapsed(false, ImGuiCond_Always);
    const ImGuiWindowFlags fit = window.sized ? 0 : ImGuiWindowFlags_AlwaysAutoResize;
    const std::string title = trLabel(window.name);
    // The title smaller along with the text where the scale is capped: at
    // full size it would be cut at the window's side and push the content
    // out of the bottom.
    fontScaleFromTheStart(title.c_str(), textFit);
    ImGui::Begin(title.c_str(), nullptr, windowFlags | fit);
    noteWindowTitle();

    const ImGuiWindow* shown = ImGui::GetCurrentWindow();
    HudWindowPlacement placed{window.name,
                              {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y},
                              {ImGui::GetWindowSize().x, ImGui::GetWindowSize().y},
                              shown->ScrollbarX || shown->ScrollbarY};
    if (previous)
        *previous = placed;
    else
        placements_.push_back(placed);
}

namespace {

void healthBar(const HudLayout& layout, float scale) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    drawList->AddRectFilled(p, ImVec2(p.x + layout.barWidth, p.y + layout.barHeight), barGrey);
    drawList->AddRectFilled(p, ImVec2(p.x + layout.healthFillWidth, p.y + layout.barHeight),
                            barRed);

    ImGui::SetWindowFontScale(layout.healthFontScale);
    const char* label = layout.healthLabel.c_str();
    const float textWidth = ImGui::CalcTextSize(label).x;
    drawList->AddText(ImVec2(p.x + layout.barWidth * 0.5f - textWidth * 0.5f, p.y), white, label);
    ImGui::SetWindowFontScale(1.0f);
    // The content ends 10 pixels below the bar.
    ImGui::SetCursorScreenPos(ImVec2(p.x, p.y + layout.barHeight + 10.0f * scale));
}

void keyCount(const HudLayout& layout, unsigned int keyTexture) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::SetWindowFontScale(layout.keysFontScale);
    const char* label = layout.keysLabel.c_str();
    const float textWidth = ImGui::CalcTextSize(label).x;
    // Subtracting the measured width fixes the right edge, so going from 9 to 10 keys makes the
    // number grow to the left.
    ImGui::GetWindowDrawList()->AddText(ImVec2(p.x + layout.keysLabelRightEdge - textWidth, p.y),
                                        white, label);
    ImGui::SetWindowFontScale(1.0f);
    // The draw list leaves the cursor at p, so the picture lies over the number.
    picture(keyTexture, layout.keyImageSize);
}

} // namespace

namespace {
std::vector<int> latchedKeys; // pressed since the last frame; there is one window
} // namespace

void latchKeyPress(int key) {
    if (key >= 0 && key < static_cast<int>(IM_ARRAYSIZE(ImGuiIO::KeysDown)))
        latchedKeys.push_back(key);
}

void Hud::feedLatchedKeys() {
    // A key the back end saw go down and up before this frame is down for
    // this frame only; one still held is down already and left alone.
    ImGuiIO& io = ImGui::GetIO();
    for (const int key : heldByLatch_)
        io.KeysDown[key] = false;
    heldByLatch_.clear();
    for (const int key : latchedKeys)
        if (!io.KeysDown[key]) {
            io.KeysDown[key] = true;
            heldByLatch_.push_back(key);
        }
    latchedKeys.clear();
}

void Hud::feedPadNavigation() {
    // Replaces whatever the back end read from the raw joystick.
    ImGuiIO& io = ImGui::GetIO();
    const PadNavigation pad = padNavigation_ ? padNavigation_() : PadNavigation{};
    std::fill(std::begin(io.NavInputs), std::end(io.NavInputs), 0.0f);
    if (!pad.present) {
        io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
        return;
    }
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    const auto set = [&io](ImGuiNavInput input, bool down) {
        io.NavInputs[input] = down ? 1.0f : 0.0f;
    };
    set(ImGuiNavInput_Activate, pad.activate);
    set(ImGuiNavInput_Cancel, pad.cancel);
    set(ImGuiNavInput_Menu, pad.menu);
    set(ImGuiNavInput_Input, pad.input);
    set(ImGuiNavInput_DpadUp, pad.up);
    set(ImGuiNavInput_DpadDown, pad.down);
    set(ImGuiNavInput_DpadLeft, pad.left);
    set(ImGuiNavInput_DpadRight, pad.right);
    io.NavInputs[ImGuiNavInput_LStickLeft] = std::max(0.0f, -pad.stickX);
    io.NavInputs[ImGuiNavInput_LStickRight] = std::max(0.0f, pad.stickX);
    io.NavInputs[ImGuiNavInput_LStickUp] = std::max(0.0f, -pad.stickY);
    io.NavInputs[ImGuiNavInput_LStickDown] = std::max(0.0f, pad.stickY);
}

bool Hud::initialise(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    // The context has to exist before GetIO and both back ends, which keep their state in it.
    ImGui::CreateContext(nullptr);
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    const bool glfwReady = ImGui_ImplGlfw_InitForOpenGL(window, true);
    const bool openGlReady = ImGui_ImplOpenGL3_Init(nullptr);
    // Set whatever the two results are: the context exists by now and shutdown has to destroy it.
    initialised_ = true;
    return glfwReady && openGlReady;
}

void Hud::draw(int keysCollected, int windowWidth, int windowHeight, int health,
               unsigned int portraitTexture, unsigned int keyTexture, float framesPerSecond,
               double elapsedSeconds) {
    beginFrame();
    const HudLayout layout =
        computeHudLayout(windowWidth, windowHeight, health, keysCollected, appliedScale_);

    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 1.0f));

    beginWindow(layout.portrait, windowWidth, windowHeight, layout.fontFit);
    picture(portraitTexture, layout.portraitImageSize);
    ImGui::End();

    beginWindow(layout.health, windowWidth, windowHeight, layout.fontFit);
    healthBar(layout, appliedScale_ * layout.fontFit);
    ImGui::End();

    beginWindow(layout.time, windowWidth, windowHeight, layout.fontFit);
    ImGui::SetWindowFontScale(layout.timeFontScale);
    shownSeconds_ = elapsedSeconds;
    const std::string time =
        trFill("Time Elapsed: {seconds} seconds", {{"seconds", figureText(shownSeconds_, 2)}});
    ImGui::TextUnformatted(time.c_str());
    noteDrawnText(time.c_str());
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();

    beginWindow(layout.keys, windowWidth, windowHeight, layout.fontFit);
    keyCount(layout, keyTexture);
    ImGui::End();

    // Its size is the layout's, widened where the text needs more (a small
    // window, a long translation): as wide as three digits and a decimal
    // take, so that it does not change with the figure.
    const std::string fps =
        trFill("FPS: {fps}", {{"fps", figureText(static_cast<double>(framesPerSecond), 1)}});
    const std::string widest = trFill("FPS: {fps}", {{"fps", "888.8"}});
    HudWindowLayout fpsWindow = layout.fps;
    fpsWindow.size.x =
        std::max(fpsWindow.size.x, ImGui::CalcTextSize(widest.c_str()).x * layout.fontFit +
                                       2.0f * ImGui::GetStyle().WindowPadding.x);
    beginWindow(fpsWindow, windowWidth, windowHeight, layout.fontFit);
    ImGui::SetWindowFontScale(layout.fontFit);
    noteDrawnText(fps.c_str(), ImGui::GetContentRegionAvail().x);
    ImGui::TextUnformatted(fps.c_str());
    ImGui::End();

    ImGui::PopStyleColor();
}

namespace {
void reportMissingFallbackFont() {
    static bool reported = false;
    if (!reported)
        std::cout << "HUD: no fallback font at " << VANTREVAL_FALLBACK_FONT
                  << "; characters past Latin-1 are drawn as '?'" << std::endl;
    reported = true;
}
} // namespace

float interfaceScaleInUse() {
    return scaleInUse;
}

void Hud::applyScale() {
    if (scale_ == appliedScale_ && fontsBuilt_) {
        if (highContrast_ != appliedContrast_) applyStyle();
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig font;
    font.SizePixels = defaultFontPixels * scale_;
    font.OversampleH = font.OversampleV = 1; // as ImGui's own default font
    font.PixelSnapH = true;
    io.Fonts->AddFontDefault(&font);
    // ImGui's own font has ASCII and Latin-1; Latin Extended-A and the
    // replacement character (which ImGui then draws for any character it
    // lacks) come from the fallback font, merged in at the same size.
    ImFontConfig merged;
    merged.MergeMode = true;
    merged.PixelSnapH = true;
    merged.OversampleH = merged.OversampleV = 1;
    std::error_code error;
    if (std::filesystem::is_regular_file(VANTREVAL_FALLBACK_FONT, error))
        io.Fonts->AddFontFromFileTTF(VANTREVAL_FALLBACK_FONT, defaultFontPixels * scale_, &merged,
                                     mergedFontRanges);
    else
        reportMissingFallbackFont();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    appliedScale_ = scale_;
    fontsBuilt_ = true;
    scaleInUse = scale_;
    applyStyle();
}

void Hud::applyStyle() {
    // From ImGui's own style each time, so that scales do not compound.
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    if (highContrast_) {
        for (const ImGuiCol opaque : {ImGuiCol_WindowBg, ImGuiCol_ChildBg, ImGuiCol_PopupBg,
                                      ImGuiCol_TitleBg, ImGuiCol_TitleBgActive, ImGuiCol_FrameBg})
            style.Colors[opaque].w = 1.0f;
        style.Colors[ImGuiCol_WindowBg] = ImVec4(0.0f, 0.0f, 0.0f, 1.0f);
        style.Colors[ImGuiCol_PopupBg] = ImVec4(0.0f, 0.0f, 0.0f, 1.0f);
        style.Colors[ImGuiCol_Text] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
        style.Colors[ImGuiCol_TextDisabled] = ImVec4(0.85f, 0.85f, 0.85f, 1.0f);
        style.Colors[ImGuiCol_Border] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
        style.WindowBorderSize = 1.0f;
        style.FrameBorderSize = 1.0f;
    }
    style.ScaleAllSizes(appliedScale_);
    ImGui::GetStyle() = style;
    appliedContrast_ = highContrast_;
}

void Hud::beginFrame() {
    if (frameBuilt_) return;
    applyScale();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    feedPadNavigation();
    feedLatchedKeys();
    ImGui::NewFrame();
    clearDrawnTexts();
    frameBuilt_ = true;
}

void Hud::render() {
    if (!frameBuilt_) return;
    frameBuilt_ = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Hud::shutdown() {
    if (!initialised_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(nullptr);
    initialised_ = false;
    appliedScale_ = 1.0f; // a new context starts with the font at scale 1
    fontsBuilt_ = false;
    scaleInUse = 1.0f;
    frameBuilt_ = false;
}

} // namespace vantreval
