// Renders the HUD and the screen messages over a plain background into PNG
// files, through the game's own Hud and text renderer: `hud_preview [output
// dir]` (default: hud_preview/ in the working directory) writes hud.png (the
// HUD alone), hint.png and won.png (the two messages where the game puts them,
// under the HUD). Full HD, hidden window; needs a display (see the README).
#include "assetgen/textures/image.h"
#include "framework/asset_locator.h"
#include "hud/hud.h"
#include "render/image_texture.h"
#include "render/shader.h"
#include "render/text_renderer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

bool writeBackBuffer(const std::filesystem::path& path) {
    assetgen::ByteImage rgba{kWidth, kHeight, 4,
                             std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.bytes.data());
    // GL's rows run bottom-up, PNG's top-down; drop alpha.
    assetgen::ByteImage rgb{kWidth, kHeight, 3, {}};
    rgb.bytes.reserve(std::size_t(kWidth) * kHeight * 3);
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.bytes.push_back(rgba.bytes[(std::size_t(y) * kWidth + x) * 4 + c]);
    const std::string png = assetgen::pngBytes(rgb);
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out) std::cerr << "hud_preview: cannot write " << path << std::endl;
    return static_cast<bool>(out);
}

GLFWwindow* openWindow() {
    if (!glfwInit()) return nullptr;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, "Vantreval HUD", nullptr, nullptr);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return nullptr;
    return window;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantreval;
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "hud_preview";
    std::filesystem::create_directories(outDir);
    GLFWwindow* window = openWindow();
    if (!window) {
        std::cerr << "hud_preview: no OpenGL 4.3 window (is DISPLAY set?)" << std::endl;
        glfwTerminate();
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
    hud.initialise(window);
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
    glfwTerminate();
    return ok ? 0 : 1;
}
