#include "hud/hud.h"

#include "hud/hud_layout.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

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

ImVec2 toImVec2(glm::vec2 v) {
    return {v.x, v.y};
}

ImTextureID textureId(unsigned int texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

void picture(unsigned int texture, glm::vec2 size) {
    ImGui::Image(textureId(texture), toImVec2(size), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f),
                 ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

// Every frame, so that the windows follow a change of the window's size. A
// window is kept wholly inside; one that sizes itself (the time) is kept
// inside by the size it had in the previous frame.
void Hud::beginWindow(const HudWindowLayout& window, int windowWidth, int windowHeight) {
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
    const ImGuiWindowFlags fit = window.sized ? 0 : ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::Begin(window.name, nullptr, windowFlags | fit);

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

void healthBar(const HudLayout& layout) {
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
    ImGui::SetCursorScreenPos(ImVec2(p.x, p.y + layout.barHeight + 10.0f));
}

void keyCount(const HudLayout& layout, unsigned int keyTexture) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::SetWindowFontScale(layout.keysFontScale);
    const char* label = layout.keysLabel.c_str();
    const float textWidth = ImGui::CalcTextSize(label).x;
    ImGui::GetWindowDrawList()->AddText(ImVec2(p.x + layout.keysLabelRightEdge - textWidth, p.y),
                                        white, label);
    ImGui::SetWindowFontScale(1.0f);
    // The draw list leaves the cursor at p, so the picture lies over the number.
    picture(keyTexture, layout.keyImageSize);
}

} // namespace

bool Hud::initialise(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(nullptr);
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    const bool glfwReady = ImGui_ImplGlfw_InitForOpenGL(window, true);
    const bool openGlReady = ImGui_ImplOpenGL3_Init(nullptr);
    initialised_ = true;
    return glfwReady && openGlReady;
}

void Hud::draw(int keysCollected, int windowWidth, int windowHeight, int health,
               unsigned int portraitTexture, unsigned int keyTexture, float framesPerSecond,
               double elapsedSeconds) {
    const HudLayout layout = computeHudLayout(windowWidth, windowHeight, health, keysCollected);

    beginFrame();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 1.0f));

    beginWindow(layout.portrait, windowWidth, windowHeight);
    picture(portraitTexture, layout.portraitImageSize);
    ImGui::End();

    beginWindow(layout.health, windowWidth, windowHeight);
    healthBar(layout);
    ImGui::End();

    beginWindow(layout.time, windowWidth, windowHeight);
    ImGui::SetWindowFontScale(layout.timeFontScale);
    shownSeconds_ = elapsedSeconds;
    ImGui::Text("Time Elapsed: %.2f seconds", shownSeconds_);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();

    beginWindow(layout.keys, windowWidth, windowHeight);
    keyCount(layout, keyTexture);
    ImGui::End();

    beginWindow(layout.fps, windowWidth, windowHeight);
    ImGui::Text("FPS: %.1f", static_cast<double>(framesPerSecond));
    ImGui::End();

    ImGui::PopStyleColor();
}

void Hud::beginFrame() {
    if (frameBuilt_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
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
    frameBuilt_ = false;
}

} // namespace vantreval
