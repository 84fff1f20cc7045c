// Pictures through the game's own render passes and shaders:
// `render_preview [output dir] [quality]` writes lit_test_scene.png (a box on
// a plane with its shadow and two glowing cubes that bloom), a map of the
// generated level and views of it. quality: the low profile's sizes (default) or "full" (the
// full-size targets). Needs a display; see docs/rendering.md.
#include "level_views.h"
#include "lit_test_scene.h"

#include "offscreen/framebuffer_png.h"
#include "offscreen/hidden_window.h"
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/skybox.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr int pictureWidth = 960;
constexpr int pictureHeight = 540;

// Reads the window's back buffer, so call it after a picture is complete and before anything draws
// over it. The read framebuffer is set explicitly because the passes may have left another one
// bound.
bool writeWindowPng(const std::string& path, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    if (!offscreen::writeFramebufferPng(path, width, height)) {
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
    const offscreen::HiddenWindow window(
        {.width = pictureWidth, .height = pictureHeight, .title = "Vantreval render preview"});
    if (!window.ok()) {
        std::cerr << "render_preview: " << window.whyNot() << std::endl;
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
        const TargetSizes sizes = targetSizes(quality, pictureWidth, pictureHeight);
        RenderTargets targets;
        createShadowTarget(targets, sizes);
        createSceneTargets(targets, sizes);
        Skybox skybox;
        skybox.init();

        const float aspect = static_cast<float>(pictureWidth) / pictureHeight;
        {
            render_preview::LitTestScene scene(programs);
            scene.renderFrame(targets, &skybox, render_preview::viewProjection(aspect),
                              render_preview::viewEye, quality.bloomPasses, {});
            ok = writeWindowPng((outDir / "lit_test_scene.png").string(), pictureWidth,
                                pictureHeight) &&
                 ok;
        }
        ok = render_preview::renderLevelViews(
                 programs, targets, skybox, quality.bloomPasses, aspect,
                 [&](const std::string& name) {
                     return writeWindowPng((outDir / name).string(), pictureWidth, pictureHeight);
                 }) &&
             ok;
    }
    return ok ? 0 : 1;
}
