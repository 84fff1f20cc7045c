/*
 * Times two kinds of 2D drawing in a real OpenGL context: a HUD frame and two lines of font text.
 * Each benchmark makes its own context first, because the textures, shaders and font can only be
 * loaded into one, and it ends with an error if that fails. Loading and GL state are set up once
 * before the loop, so the reported time holds the drawing alone.
 */
#include "framework/asset_locator.h"
#include "hud/hud.h"
#include "render/image_texture.h"
#include "render/shader.h"
#include "render/text_renderer.h"
#include "support/gl_context.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

constexpr int windowWidth = 1920;
constexpr int windowHeight = 1080;

// One HUD frame at full HD with the generated pictures: build, render, finish.
void hudFrame(benchmark::State& state) {
    // Declared first, so it is destroyed last, after the HUD that draws through it.
    vantreval::testing::GlContext context(windowWidth, windowHeight);
    if (!context.ok()) {
        state.SkipWithError("no OpenGL context (run under tools/with-xvfb.sh)");
        return;
    }
    glViewport(0, 0, windowWidth, windowHeight);
    const GLuint portrait =
        vantreval::loadTexture(vantreval::findTextureFile("assets/uiPictures/portrait.png"));
    const GLuint key =
        vantreval::loadTexture(vantreval::findTextureFile("assets/uiPictures/key.png"));
    vantreval::Hud hud;
    hud.initialise(context.window());
    for (auto _ : state) {
        hud.draw(3, windowWidth, windowHeight, 62, portrait, key, 60.0f);
        hud.render();
        // GL calls may return before the drawing is done; waiting here charges each iteration with
        // its own frame.
        glFinish();
    }
    hud.shutdown();
}
BENCHMARK(hudFrame)->Unit(benchmark::kMillisecond);

// Both screen messages as the game draws them, blended at full HD.
void screenText(benchmark::State& state) {
    vantreval::testing::GlContext context(windowWidth, windowHeight);
    // The order matters: the font is loaded only once the context is known to be good.
    if (!context.ok() || !vantreval::loadFont()) {
        state.SkipWithError("no OpenGL context or font (run under tools/with-xvfb.sh)");
        return;
    }
    glViewport(0, 0, windowWidth, windowHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto font =
        std::make_shared<vantreval::Shader>("assets/shaders/font.vert", "assets/shaders/font.frag");
    font->use();
    // One unit is one pixel with the origin at the bottom left, so the text positions below are
    // window pixels.
    font->setUniform("projection", glm::ortho(0.0f, float(windowWidth), 0.0f, float(windowHeight)));
    for (auto _ : state) {
        // The position comes to x = 480, y = 500.
        vantreval::renderText(font, "You Won!", windowWidth / 4, windowHeight / 2.16f, 5.0f,
                              glm::vec3(0.5f, 0.8f, 0.2f));
        vantreval::renderText(font, "Collect 4 keys to win.", windowWidth / 5, windowHeight / 2.2f,
                              2.5f, glm::vec3(1.0f));
        glFinish();
    }
}
BENCHMARK(screenText)->Unit(benchmark::kMillisecond);

} // namespace
