// Renders the HUD and the screen messages over a plain background into PNG
// files, through the game's own Hud and text renderer: `hud_preview [output
// dir]` (default: hud_preview/ in the working directory) writes hud.png (the
// HUD alone), hint.png and won.png (the two messages where the game puts them,
// under the HUD). Full HD, hidden window; needs a display (see the README).
#include "framework/asset_locator.h"
#include "hud/hud.h"
#include "offscreen/framebuffer_png.h"
#include "offscreen/hidden_window.h"
#include "render/image_texture.h"
#include "render/shader.h"
#include "render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

bool writeBackBuffer(const std::filesystem::path& path) {
    const bool written = offscreen::writeFramebufferPng(path, kWidth, kHeight);
    if (!written) std::cerr << "hud_preview: cannot write " << path << std::endl;
    return written;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantreval;
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "hud_preview";
    std::filesystem::create_directories(outDir);
    const offscreen::HiddenWindow window(
        {.width = kWidth, .height = kHeight, .title = "Vantreval HUD"});
    if (!window.ok()) {
        std::cerr << "hud_preview: no OpenGL 4.3 window (is DISPLAY set?)" << std::endl;
        return 1;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, kWidth, kHeight);
    if (!loadFont()) return 1;
    const auto font =
        std::make_shared<Shader>("assets/shaders/font.vert", "assets/shaders/font.frag");
    font->use();
    font->setUniform("projection",
                     glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1.0f, 1.0f));
    const GLuint portrait = loadTexture(findTextureFile("assets/uiPictures/portrait.png"));
    const GLuint key = loadTexture(findTextureFile("assets/uiPictures/key.png"));

    Hud hud;
    hud.initialise(window.window());
    // The time window sizes itself on its first frame and shows from the second.
    auto frame = [&](const std::function<void()>& scene) {
        glClearColor(0.30f, 0.45f, 0.60f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        hud.draw(3, kWidth, kHeight, 62, portrait, key, 60.0f);
        scene();
        hud.render();
    };
    const auto nothing = [] {};
    const auto hint = [&] {
        renderText(font, "Collect 4 keys to win.", float(kWidth / 5),
                   static_cast<float>(kHeight / 2.2), 2.5f, glm::vec3(1.0f));
    };
    const auto won = [&] {
        renderText(font, "You Won!", float(kWidth / 4), static_cast<float>(kHeight / 2.16), 5.0f,
                   glm::vec3(0.5f, 0.8f, 0.2f));
    };
    frame(nothing);
    frame(nothing);
    bool ok = writeBackBuffer(outDir / "hud.png");
    frame(hint);
    ok = writeBackBuffer(outDir / "hint.png") && ok;
    frame(won);
    ok = writeBackBuffer(outDir / "won.png") && ok;

    hud.shutdown();
    return ok ? 0 : 1;
}
