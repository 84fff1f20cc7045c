/*
 * Builds the shadow, HDR and bloom framebuffers on a live GL context, then asks the driver whether
 * each one is complete and how large its textures really are. A quality setting and a window size
 * go through targetSizes, and the resulting sizes go into the create calls, which fill one
 * RenderTargets. The shadow target is made by a separate call, so a test needs both calls before
 * it checks completeness as a whole. The last test feeds in empty sizes to pin down how a failure
 * is reported.
 */
#include "render/render_quality.h"
#include "render/render_targets.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <string>

namespace vantreval {
namespace {

using testing::GlTest;

// Leaves framebuffer 0 bound, so one check cannot affect the next. A handle of 0 would ask about
// the default framebuffer instead of a target.
GLenum status(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum result = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return result;
}

// Reads back level 0 from the driver, not the sizes stored in RenderTargets. Any level parameter
// works, which is how the internal format is checked too. The texture stays bound afterwards.
GLint textureSize(GLuint texture, GLenum which) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &value);
    return value;
}

void expectComplete(const RenderTargets& targets) {
    EXPECT_EQ(status(targets.shadowFramebuffer), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(status(targets.hdrFramebuffer), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    for (GLuint bloom : targets.bloomFramebuffers)
        EXPECT_EQ(status(bloom), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(GlTest, TargetsAreCompleteAtFullQualityForA1080pWindow) {
    // A fatal check: with a smaller limit the shadow texture could not be allocated, and the later
    // failures would only hide that cause.
    ASSERT_GE(maxTextureSize(), 16384) << "this driver cannot hold the full shadow map";
    RenderTargets targets;
    const TargetSizes sizes = targetSizes(RenderQuality{}, 1920, 1080);
    ::testing::internal::CaptureStdout();
    createShadowTarget(targets, sizes);
    EXPECT_TRUE(createSceneTargets(targets, sizes));
    // Creation prints a line for an incomplete framebuffer, so silence is part of success.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    expectComplete(targets);
    EXPECT_EQ(textureSize(targets.shadowMap, GL_TEXTURE_WIDTH), 16384);
    EXPECT_EQ(textureSize(targets.shadowMap, GL_TEXTURE_HEIGHT), 8192);
    for (GLuint texture : targets.hdrColorBuffers) {
        EXPECT_EQ(textureSize(texture, GL_TEXTURE_WIDTH), 1920);
        EXPECT_EQ(textureSize(texture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16F);
    }
    EXPECT_EQ(textureSize(targets.bloomTextures[1], GL_TEXTURE_HEIGHT), 1080);
}

TEST_F(GlTest, SmallQualityShrinksSceneAndBloomButNotTheWindow) {
    RenderQuality quality;
    quality.shadowMapWidth = 512;
    quality.shadowMapHeight = 256;
    quality.bloomDownscale = 4;
    quality.renderScale = 0.5f;
    RenderTargets targets;
    const TargetSizes sizes = targetSizes(quality, 320, 180);
    createShadowTarget(targets, sizes);
    EXPECT_TRUE(createSceneTargets(targets, sizes));
    expectComplete(targets);
    EXPECT_EQ(textureSize(targets.shadowMap, GL_TEXTURE_WIDTH), 512);
    EXPECT_EQ(textureSize(targets.hdrColorBuffers[0], GL_TEXTURE_WIDTH), 160);
    EXPECT_EQ(textureSize(targets.hdrColorBuffers[1], GL_TEXTURE_HEIGHT), 90);
    // Bloom is divided from the window, not from the scaled scene: 320 / 4 = 80 and 180 / 4 = 45,
    // whereas the 160 wide scene would give 40.
    EXPECT_EQ(textureSize(targets.bloomTextures[0], GL_TEXTURE_WIDTH), 80);
    EXPECT_EQ(textureSize(targets.bloomTextures[0], GL_TEXTURE_HEIGHT), 45);
    EXPECT_EQ(targets.sizes.windowWidth, 320);
    EXPECT_EQ(targets.sizes.shadowWidth, 512);
}

TEST_F(GlTest, ATargetTheDriverRejectsIsReportedAndStartUpGoesOn) {
    // Empty attachments can never be complete.
    TargetSizes empty;
    RenderTargets targets;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(createSceneTargets(targets, empty));
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Three messages show that creation carries on after the first incomplete framebuffer.
    EXPECT_EQ(out, "Framebuffer not complete!\nFramebuffer not complete!\n"
                   "Framebuffer not complete!\n");
    // Starts at -1 so that a query that writes nothing cannot pass for framebuffer 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

} // namespace
} // namespace vantreval
