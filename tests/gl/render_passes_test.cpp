// The passes on small scenes, read back pixel by pixel: shadows fall where
// the sun says, bright things bloom, exposure brightens, bones move skin, and
// the sky stays behind everything.
#include "lit_test_scene.h"
#include "model/mesh.h"
#include "render/display_color.h"
#include "render/render_passes.h"
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/skybox.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <vector>

namespace vantreval {
namespace {

constexpr int contextWindowSize = 64; // the test context's window

class RenderPassTest : public testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A fresh context per test: the quad of an earlier one is gone.
        fullScreenQuadVao = 0;
        fullScreenQuadVbo = 0;
        programs = loadShaderPrograms();
        assignSamplers(programs);
        RenderQuality quality;
        quality.shadowMapWidth = 4096;
        quality.shadowMapHeight = 4096;
        quality.bloomPasses = 5;
        createShadowTarget(targets, targetSizes(quality, contextWindowSize, contextWindowSize));
        ASSERT_TRUE(createSceneTargets(targets,
                                       targetSizes(quality, contextWindowSize, contextWindowSize)));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Scene colour (attachment 0) of the HDR target.
    glm::vec4 scenePixel(int x, int y) const {
        glm::vec4 pixel(-1.0f);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.hdrFramebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &pixel.x);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixel;
    }

    // What the composite left in the window, 0 to 255 per channel.
    static glm::ivec3 windowPixel(int x, int y) {
        std::array<unsigned char, 4> pixel{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return {pixel[0], pixel[1], pixel[2]};
    }

    // The window's depth at its centre.
    static float windowDepth() {
        float depth = -1.0f;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(contextWindowSize / 2, contextWindowSize / 2, 1, 1, GL_DEPTH_COMPONENT,
                     GL_FLOAT, &depth);
        return depth;
    }

    static glm::ivec2 toPixel(const glm::mat4& viewProj, const glm::vec3& world) {
        const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * static_cast<float>(contextWindowSize));
    }

    ShaderPrograms programs;
    RenderTargets targets;
};

float luminance(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST_F(RenderPassTest, BoxCastsItsShadowAwayFromTheSunAndNothingElseIsDarkened) {
    render_preview::LitTestScene scene(programs);
    scene.torch.color = glm::vec3(0.0f); // the sun alone
    // Straight down on the plane, 10 x 10 units around the box.
    const glm::vec3 eye(0.0f, 30.0f, 0.0f);
    const glm::mat4 viewProj = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 1.0f, 60.0f) *
                               glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::mat4 lightSpace = lightSpaceMatrix();
    beginShadowPass(targets, *programs.depthShader, lightSpace);
    scene.drawShadowCasters();
    endShadowPass(targets);
    beginScenePass(targets);
    LitFrame frame;
    frame.viewProj = viewProj;
    frame.lightSpace = lightSpace;
    frame.cameraWorld = eye;
    frame.dirL = &scene.sun;
    frame.pointL = &scene.torch;
    bindShadowMap(targets);
    scene.drawLit(frame);

    // The sun shines along (-2, -4, -1): the box's 2-unit top throws its shadow
    // 1 unit towards -x and 0.5 towards -z, over x in [-2, 0], z in [-1.5, 0.5].
    const auto at = [&](float x, float z) {
        const glm::ivec2 p = toPixel(viewProj, {x, 0.0f, z});
        return luminance(scenePixel(p.x, p.y));
    };
    const float shadowed[] = {at(-1.5f, -0.5f), at(-1.5f, 0.2f), at(-0.5f, -1.3f)};
    // Beside the shadow on every side, and far away.
    const float lit[] = {at(-1.5f, 1.5f), at(-2.7f, -0.5f), at(1.5f, 0.0f),
                         at(0.0f, -2.0f), at(4.0f, 4.0f),   at(-4.0f, -4.0f)};
    const float reference = lit[4];
    ASSERT_GT(reference, 0.05f);
    for (const float value : lit)
        EXPECT_NEAR(value, reference, reference * 0.02f);
    for (const float value : shadowed)
        EXPECT_LT(value, reference * 0.6f);
}

// An emissive square in the middle of the view, seen straight on.
void drawGlowingSquare(const ShaderPrograms& programs, const glm::vec3& color,
                       const glm::mat4& viewProj) {
    static const std::vector<Vertex> corners = [] {
        std::vector<Vertex> v(4);
        v[0].position = {-1, -1, 0};
        v[1].position = {1, -1, 0};
        v[2].position = {1, 1, 0};
        v[3].position = {-1, 1, 0};
        return v;
    }();
    const Mesh square(corners, {0, 1, 2, 2, 3, 0}, {});
    Shader& lightning = *programs.lightning;
    lightning.use();
    lightning.setUniform("viewProjMatrix", viewProj);
    setEmissiveUniforms(lightning, glm::mat4(1.0f), color);
    lightning.setUniform("tex", 0); // no texture: the light colour alone
    square.draw(lightning);
}

const glm::mat4 squareViewMatrix = glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, -1.0f, 1.0f);

TEST_F(RenderPassTest, BrightSquareBloomsBeyondItsEdgeOnlyWithBloomOn) {
    beginScenePass(targets);
    drawGlowingSquare(programs, glm::vec3(8.0f), squareViewMatrix);
    const int bloomTexture = runBloom(targets, *programs.blurr, 5);
    EXPECT_EQ(bloomTexture, 1);

    // The square covers pixels 24..39; 2 pixels beyond its edge, and a corner.
    const glm::ivec2 inside(32, 32), nearEdge(42, 32), corner(2, 2);
    composite(targets, *programs.hdr, bloomTexture, {true, 0.5f, true});
    const glm::ivec3 insideOn = windowPixel(inside.x, inside.y);
    const glm::ivec3 edgeOn = windowPixel(nearEdge.x, nearEdge.y);
    const glm::ivec3 cornerOn = windowPixel(corner.x, corner.y);
    composite(targets, *programs.hdr, bloomTexture, {false, 0.5f, true});
    const glm::ivec3 insideOff = windowPixel(inside.x, inside.y);
    const glm::ivec3 edgeOff = windowPixel(nearEdge.x, nearEdge.y);

    EXPECT_GT(edgeOn.r, 40) << "no glow beside the square";
    EXPECT_EQ(edgeOff, glm::ivec3(0));
    EXPECT_GE(insideOn.r, 250);
    EXPECT_GE(insideOff.r, 250) << "the scene part must stay without bloom";
    EXPECT_LT(cornerOn.r, 5) << "the glow reaches too far";
}

TEST_F(RenderPassTest, HigherExposureGivesABrighterPictureAndHdrOffClips) {
    beginScenePass(targets);
    drawGlowingSquare(programs, glm::vec3(0.3f), glm::mat4(1.0f)); // fills the view
    const int bloomTexture = runBloom(targets, *programs.blurr, 5);
    int previous = -1;
    for (const float exposure : {0.2f, 0.5f, 1.0f, 2.0f}) {
        composite(targets, *programs.hdr, bloomTexture, {true, exposure, true});
        const int value = windowPixel(32, 32).r;
        EXPECT_GT(value, previous) << "exposure " << exposure;
        previous = value;
    }
    // Without tone mapping 0.3 is shown as is, encoded for the display (sRGB 149).
    composite(targets, *programs.hdr, bloomTexture, {true, 0.5f, false});
    EXPECT_NEAR(windowPixel(32, 32).r, 149, 2);
    composite(targets, *programs.hdr, bloomTexture, {true, 3.0f, false});
    EXPECT_NEAR(windowPixel(32, 32).r, 149, 2) << "exposure must not matter with hdr off";
}

// What is drawn into the window after the composite (screen text over a
// scaled-up scene) takes its colour from displayColor: it must be the colour
// the composite gives the same linear colour in the scene.
TEST_F(RenderPassTest, DisplayColourIsWhatTheCompositeShowsForTheSameSceneColour) {
    const glm::vec3 linear(0.3f, 0.05f, 1.5f);
    for (const CompositeSettings settings :
         {CompositeSettings{false, 0.5f, true}, CompositeSettings{false, 2.0f, true},
          CompositeSettings{false, 0.5f, false}}) {
        beginScenePass(targets);
        drawGlowingSquare(programs, linear, glm::mat4(1.0f)); // fills the view
        composite(targets, *programs.hdr, runBloom(targets, *programs.blurr, 5), settings);
        const glm::vec3 expected = displayColor(linear, settings.exposure, settings.hdr) * 255.0f;
        const glm::ivec3 shown = windowPixel(32, 32);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], expected[c], 2.0f)
                << "exposure " << settings.exposure << " hdr " << settings.hdr << " channel " << c;
    }
}

// A scene at half the window's size: hdr runs at the scene's size and a copy
// scales its picture up. The window must show what the direct composite
// shows; the copy covers the window without touching its depth (the caller
// draws nothing depth-tested over it). With a moving scale the scene fills
// half of window-sized targets; the copy must show the same, without the
// unused rest bleeding in at the edges.
TEST_F(RenderPassTest, ScaledSceneCompositesLikeTheDirectPathAndLeavesTheWindowsDepth) {
    EXPECT_EQ(targets.displayFramebuffer, 0u) << "an unscaled scene needs no display target";
    Shader upscale(shaderPath("hdr", "vert"), shaderPath("upscale", "frag"));
    // The bloom at the same resolution in both: 32 x 32.
    const auto makeTargets = [](RenderTargets& t, bool moving) {
        RenderQuality quality;
        quality.shadowMapWidth = 64;
        quality.shadowMapHeight = 64;
        quality.renderScale = 0.5f;
        quality.dynamicScale = moving;
        quality.bloomDownscale = moving ? 1 : 2;
        const TargetSizes sizes = targetSizes(quality, contextWindowSize, contextWindowSize);
        createShadowTarget(t, sizes);
        return createSceneTargets(t, sizes);
    };
    const auto drawScene = [this](RenderTargets& t) {
        beginScenePass(t);
        // Dim red over the left half, bright green (which blooms) over the right.
        drawGlowingSquare(programs, glm::vec3(0.3f, 0.0f, 0.0f),
                          glm::translate(glm::mat4(1.0f), {-0.5f, 0.0f, 0.0f}) *
                              glm::scale(glm::mat4(1.0f), {0.5f, 1.0f, 1.0f}));
        drawGlowingSquare(programs, glm::vec3(0.0f, 4.0f, 0.0f),
                          glm::translate(glm::mat4(1.0f), {0.5f, 0.0f, 0.0f}) *
                              glm::scale(glm::mat4(1.0f), {0.5f, 1.0f, 1.0f}));
        return runBloom(t, *programs.blurr, 3);
    };
    const CompositeSettings settings{true, 0.5f, true};
    // Inside each half, and on the right and top edges.
    const std::array<glm::ivec2, 6> probes{
        {{8, 32}, {6, 10}, {40, 50}, {56, 32}, {63, 20}, {50, 63}}};

    RenderTargets fixed;
    ASSERT_TRUE(makeTargets(fixed, false));
    ASSERT_NE(fixed.displayFramebuffer, 0u);
    EXPECT_FALSE(composite(fixed, *programs.hdr, drawScene(fixed), settings));
    EXPECT_NEAR(windowDepth(), 0.5f, 1e-3f) << "the direct path's quad depth";
    std::array<glm::ivec3, 6> direct{};
    for (std::size_t i = 0; i < probes.size(); ++i)
        direct[i] = windowPixel(probes[i].x, probes[i].y);
    EXPECT_GT(direct[0].r, 100);
    EXPECT_GT(direct[3].g, 200);
    EXPECT_GT(direct[4].g, 200);

    RenderTargets moving;
    ASSERT_TRUE(makeTargets(moving, true));
    ASSERT_NE(moving.displayFramebuffer, 0u);
    EXPECT_EQ(moving.sizes.sceneWidth, contextWindowSize);
    EXPECT_EQ(moving.sizes.sceneViewWidth, contextWindowSize / 2);
    for (RenderTargets* t : {&fixed, &moving}) {
        // A depth the copy must leave as it is.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        EXPECT_TRUE(composite(*t, *programs.hdr, drawScene(*t), settings, &upscale));
        const char* name = t == &fixed ? "fixed" : "moving";
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const glm::ivec3 pixel = windowPixel(probes[i].x, probes[i].y);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(pixel[c], direct[i][c], 3)
                    << name << " probe " << i << " channel " << c;
        }
        EXPECT_NEAR(windowDepth(), 0.25f, 1e-3f) << name;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << name << ": the depth test is put back";
        GLint unit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        EXPECT_EQ(unit, GL_TEXTURE0 + sceneUnit) << name;
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << name << ": blending is put back";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
    }
}

TEST_F(RenderPassTest, SharpenedScaledSceneSteepensAnEdgeWithoutHalos) {
    Shader upscale(shaderPath("hdr", "vert"), shaderPath("upscale", "frag"));
    RenderQuality quality;
    quality.shadowMapWidth = 64;
    quality.shadowMapHeight = 64;
    quality.renderScale = 0.5f; // the scene 32 pixels wide
    RenderTargets t;
    const TargetSizes sizes = targetSizes(quality, contextWindowSize, contextWindowSize);
    createShadowTarget(t, sizes);
    ASSERT_TRUE(createSceneTargets(t, sizes));
    // Dark on the left, one scene column of a middle grey, light on the
    // right: the column is nearer the dark side, so a sharpen darkens it.
    const float column = 2.0f / 32.0f;
    const auto drawScene = [&] {
        beginScenePass(t);
        const auto band = [&](float left, float right, float value) {
            drawGlowingSquare(programs, glm::vec3(value),
                              glm::translate(glm::mat4(1.0f), {(left + right) / 2, 0.0f, 0.0f}) *
                                  glm::scale(glm::mat4(1.0f), {(right - left) / 2, 1.0f, 1.0f}));
        };
        band(-1.0f, 0.0f, 0.05f);
        band(0.0f, column, 0.2f);
        band(column, 1.0f, 0.8f);
        return runBloom(t, *programs.blurr, 1);
    };
    const auto row = [&](float sharpness) {
        EXPECT_TRUE(composite(t, *programs.hdr, drawScene(), {false, 0.5f, true, sharpness},
                              &upscale));
        std::vector<int> reds;
        for (int x = 0; x < contextWindowSize; ++x)
            reds.push_back(windowPixel(x, contextWindowSize / 2).r);
        return reds;
    };
    const std::vector<int> plain = row(0.0f);
    const std::vector<int> sharp = row(0.3f);
    // Window pixel 33 is the middle column's centre (scene pixel 16).
    EXPECT_LT(sharp[33], plain[33] - 10) << "the edge's middle step is pushed to the dark side";
    const int dark = plain[8], light = plain[56];
    for (int x = 0; x < contextWindowSize; ++x) {
        EXPECT_GE(sharp[x], dark - 1) << "no dark halo at " << x;
        EXPECT_LE(sharp[x], light + 1) << "no light halo at " << x;
    }
    EXPECT_NEAR(sharp[8], plain[8], 1) << "flat parts stay as they are";
    EXPECT_NEAR(sharp[56], plain[56], 1);
    releaseSceneTargets(t);
}

TEST_F(RenderPassTest, SkinnedTriangleFollowsItsBone) {
    std::vector<Vertex> vertices(3);
    vertices[0].position = {-0.2f, -0.2f, 0.0f};
    vertices[1].position = {0.2f, -0.2f, 0.0f};
    vertices[2].position = {0.0f, 0.2f, 0.0f};
    for (Vertex& v : vertices) {
        v.normal = {0, 0, 1};
        v.boneIds = {7, -1, -1, -1};
        v.weights = {1, 0, 0, 0};
    }
    const Mesh triangle(vertices, {0, 1, 2}, {});
    Shader& skinning = *programs.skinning;
    const auto drawWithBone = [&](const glm::mat4& bone) {
        beginScenePass(targets);
        skinning.use();
        skinning.setUniform("viewProjMatrix", glm::mat4(1.0f));
        skinning.setUniform("modelMatrix", glm::mat4(1.0f));
        skinning.setUniform("normalMatrix", glm::mat3(1.0f));
        std::vector<glm::mat4> bones(100, glm::mat4(1.0f));
        bones[7] = bone;
        setBoneMatrices(skinning, bones);
        triangle.draw(skinning);
    };
    // Alpha 1 where the triangle was drawn; the cleared target holds 0.
    drawWithBone(glm::mat4(1.0f));
    EXPECT_EQ(scenePixel(32, 31).a, 1.0f);
    EXPECT_EQ(scenePixel(48, 31).a, 0.0f);
    drawWithBone(glm::translate(glm::mat4(1.0f), {0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(scenePixel(32, 31).a, 0.0f);
    EXPECT_EQ(scenePixel(48, 31).a, 1.0f);
}

TEST_F(RenderPassTest, SkyFillsTheFarPlaneAndNeverCoversNearerGeometry) {
    Skybox skybox;
    skybox.init();
    // One flat colour on every face, so any direction reads the same.
    glDeleteTextures(1, &skybox.cubemapTexture);
    glGenTextures(1, &skybox.cubemapTexture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox.cubemapTexture);
    const unsigned char blue[3] = {51, 102, 204};
    for (GLenum face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGB8, 1, 1, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, blue);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Looking down -z from the origin; a red square 2 units ahead covers the left half.
    const glm::mat4 viewProj =
        glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
        glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    const glm::mat4 squareView = viewProj * glm::translate(glm::mat4(1.0f), {-2.0f, 0.0f, -2.0f}) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    const glm::vec4 sky(0.2f, 0.4f, 0.8f, 1.0f);
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);

    // The frame's order (sky, then objects) and the reverse: the same picture.
    for (const bool skyFirst : {true, false}) {
        SCOPED_TRACE(skyFirst ? "sky first" : "sky last");
        beginScenePass(targets);
        if (skyFirst) drawSky(*programs.sky, skybox, viewProj);
        drawGlowingSquare(programs, glm::vec3(1.0f, 0.0f, 0.0f), squareView);
        if (!skyFirst) drawSky(*programs.sky, skybox, viewProj);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(scenePixel(8, 32)[i], red[i], 0.01f) << i;
            EXPECT_NEAR(scenePixel(56, 32)[i], sky[i], 0.01f) << i;
        }
        float depth = 0.0f;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.hdrFramebuffer);
        glReadPixels(56, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_EQ(depth, 1.0f) << "the sky belongs on the far plane";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace vantreval
