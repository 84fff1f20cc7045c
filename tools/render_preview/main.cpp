// Pictures through the game's own render passes and shaders:
// `render_preview [output dir] [quality]` writes lit_test_scene.png (a box on
// a plane with its shadow and two glowing cubes that bloom) and views of the
// generated level. quality: the low profile's sizes (default) or "full" (the
// full-size targets). Needs a display; see the README.
#include "level_views.h"
#include "lit_test_scene.h"

#include "assetgen/textures/image.h"
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/skybox.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

bool writeWindowPng(const std::string& path, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up; PNG's top-down. Drop alpha.
    assetgen::ByteImage rgb{width, height, 3, {}};
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.bytes.push_back(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c]);
    std::ofstream out(path, std::ios::binary);
    const std::string png = assetgen::pngBytes(rgb);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out) {
        std::cerr << "render_preview: cannot write " << path << std::endl;
        return false;
    }
    std::cout << "render_preview: wrote " << path << std::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "render_preview";
    const bool full = argc > 2 && std::string(argv[2]) == "full";
    std::filesystem::create_directories(outDir);
    if (!glfwInit()) {
        std::cerr << "render_preview: cannot start GLFW (is DISPLAY set?)" << std::endl;
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window =
        glfwCreateWindow(kWidth, kHeight, "Vantreval render preview", nullptr, nullptr);
    if (!window) {
        std::cerr << "render_preview: cannot create an OpenGL 4.3 window" << std::endl;
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::cerr << "render_preview: cannot initialise GLEW" << std::endl;
        glfwTerminate();
        return 1;
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    bool ok = true;
    {
        using namespace vantreval;
        const ShaderPrograms programs = loadShaderPrograms();
        assignSamplers(programs);
        const RenderQuality quality =
            profileQuality(full ? RenderProfile::full : RenderProfile::low);
        const TargetSizes sizes = targetSizes(quality, kWidth, kHeight);
        RenderTargets targets;
        createShadowTarget(targets, sizes);
        createSceneTargets(targets, sizes);
        Skybox skybox;
        skybox.init();

        const float aspect = static_cast<float>(kWidth) / kHeight;
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f);
        {
            render_preview::LitTestScene scene(programs);
            scene.renderFrame(targets, &skybox, render_preview::viewProjection(aspect),
                              render_preview::kViewEye, quality.bloomPasses, {});
            ok = writeWindowPng((outDir / "lit_test_scene.png").string(), kWidth, kHeight) && ok;
        }
        ok = render_preview::renderLevelViews(
                 programs, targets, skybox, quality.bloomPasses, projection,
                 [&](const std::string& name) {
                     return writeWindowPng((outDir / name).string(), kWidth, kHeight);
                 }) &&
             ok;
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return ok ? 0 : 1;
}
