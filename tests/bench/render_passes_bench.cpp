// One frame of the render passes at 1920 x 1080: the lit test scene through
// shadow, scene, bloom and composite, at the full-quality sizes and at the
// small ones a machine without a GPU uses; beside it the floor of the same
// passes with trivial shaders (clearing the shadow map, the blur passes and
// the composite).
#include "lit_test_scene.h"
#include "render/render_passes.h"
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/skybox.h"
#include "support/gl_context.h"
#include "support/pass_floor.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

using namespace vantreval;

constexpr int windowWidth = 1920;
constexpr int windowHeight = 1080;

// Arguments: shadow width, shadow height, blur passes, bloom downscale,
// render scale in percent.
RenderQuality qualityFrom(const benchmark::State& state) {
    RenderQuality quality;
    quality.shadowMapWidth = static_cast<int>(state.range(0));
    quality.shadowMapHeight = static_cast<int>(state.range(1));
    quality.bloomPasses = static_cast<int>(state.range(2));
    quality.bloomDownscale = static_cast<int>(state.range(3));
    quality.renderScale = static_cast<float>(state.range(4)) / 100.0f;
    return quality;
}

void prepareState() {
    fullScreenQuadVao = 0;
    fullScreenQuadVbo = 0;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void frameOfThePasses(benchmark::State& state) {
    vantreval::testing::GlContext context(windowWidth, windowHeight);
    if (!context.ok()) {
        state.SkipWithError("no OpenGL context (run under tools/with-xvfb.sh)");
        return;
    }
    prepareState();
    const RenderQuality quality = qualityFrom(state);
    const ShaderPrograms programs = loadShaderPrograms();
    assignSamplers(programs);
    RenderTargets targets;
    const TargetSizes sizes = targetSizes(quality, windowWidth, windowHeight);
    createShadowTarget(targets, sizes);
    createSceneTargets(targets, sizes);
    Skybox skybox;
    skybox.init();
    render_preview::LitTestScene scene(programs);
    const glm::mat4 viewProj = render_preview::viewProjection(16.0f / 9.0f);
    for (auto _ : state) {
        scene.renderFrame(targets, &skybox, viewProj, render_preview::viewEye, quality.bloomPasses,
                          {});
        glFinish();
    }
}

// What the passes cost with nothing to compute: clear the shadow map, copy
// through the blur targets, copy to the window.
void floorOfThePasses(benchmark::State& state) {
    vantreval::testing::GlContext context(windowWidth, windowHeight);
    if (!context.ok()) {
        state.SkipWithError("no OpenGL context (run under tools/with-xvfb.sh)");
        return;
    }
    prepareState();
    vantreval::testing::PassFloor floor(qualityFrom(state), windowWidth, windowHeight);
    for (auto _ : state) {
        floor.renderFrame();
        glFinish();
    }
}

// Full quality; the small values of the generated settings file; the same
// with the scene at the window's size.
#define QUALITY_ARGS                                                                               \
    ArgNames({"shadowW", "shadowH", "passes", "downscale", "scale%"})                              \
        ->Args({16384, 8192, 19, 1, 100})                                                          \
        ->Args({4096, 2048, 5, 4, 50})                                                             \
        ->Args({4096, 2048, 5, 4, 100})                                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()                                                                            \
        ->Iterations(3)

BENCHMARK(frameOfThePasses)->QUALITY_ARGS;
BENCHMARK(floorOfThePasses)->QUALITY_ARGS;

} // namespace
