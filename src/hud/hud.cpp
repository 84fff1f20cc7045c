#include "hud/hud.h"

#include "hud/hud_layout.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>

namespace vantreval {
namespace {

const ImGuiWindowFlags windowFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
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

// Positions and sizes apply on a window's first frame only.
void beginWindow(const HudWindowLayout& window) {
    ImGui::SetNextWindowPos(toImVec2(window.position), ImGuiCond_Once, ImVec2(0.0f, 0.0f));
    if (window.sized) ImGui::SetNextWindowSize(toImVec2(window.size), ImGuiCond_Once);
    ImGui::Begin(window.name, nullptr, windowFlags);
}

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
               unsigned int portraitTexture, unsigned int keyTexture, float framesPerSecond) {
    if (!started_) {
        hudStartTime_ = glfwGetTime();
        started_ = true;
    }
    const HudLayout layout = computeHudLayout(windowWidth, windowHeight, health, keysCollected);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    frameBuilt_ = true;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 1.0f));

    beginWindow(layout.portrait);
    picture(portraitTexture, layout.portraitImageSize);
    ImGui::End();

    beginWindow(layout.health);
    healthBar(layout);
    ImGui::End();

    beginWindow(layout.time);
    ImGui::SetWindowFontScale(layout.timeFontScale);
    ImGui::Text("Time Elapsed: %.2f seconds", glfwGetTime() - hudStartTime_);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();

    beginWindow(layout.keys);
    keyCount(layout, keyTexture);
    ImGui::End();

    beginWindow(layout.fps);
    ImGui::Text("FPS: %.1f", static_cast<double>(framesPerSecond));
    ImGui::End();

    ImGui::PopStyleColor();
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
