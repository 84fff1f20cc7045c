#pragma once
// The off-screen targets of a frame: the shadow map, the HDR scene target with
// its two colour outputs, and the two bloom targets the blur ping-pongs
// between. Created once after the context exists; they end with the context.
#include "render/render_quality.h"

#include <GL/glew.h>

#include <array>

namespace vantreval {

struct RenderTargets {
    TargetSizes sizes;

    GLuint shadowFramebuffer = 0;
    GLuint shadowMap = 0;

    GLuint hdrFramebuffer = 0;
    // 0: the lit scene; 1: the bright part that feeds the bloom.
    std::array<GLuint, 2> hdrColorBuffers{};
    GLuint hdrDepthRenderbuffer = 0;

    std::array<GLuint, 2> bloomFramebuffers{};
    std::array<GLuint, 2> bloomTextures{};

    // Only while the scene is smaller than the window (0 otherwise): the
    // composite's picture at the scene's size, which a plain copy then
    // scales to the window. Tone mapping four times fewer pixels is what
    // makes the composite affordable on a software rasteriser.
    GLuint displayFramebuffer = 0;
    GLuint displayTexture = 0;
};

// Whether the scene is, or may become, smaller than the window: then the
// composite needs the display target and a copy to the window.
bool sceneIsScaled(const TargetSizes& sizes);

// The driver's largest 2D texture side; needs the context.
int maxTextureSize();

// Depth-only target of sizes.shadowWidth x shadowHeight; outside it the
// lookup reads depth 1, that is: lit.
void createShadowTarget(RenderTargets& targets, const TargetSizes& sizes);

// The HDR scene target, the two bloom targets and, for a scaled scene, the
// display target. Prints
// "Framebuffer not complete!" for each one the driver rejects and goes on;
// returns whether all three are complete.
bool createSceneTargets(RenderTargets& targets, const TargetSizes& sizes);

// Deletes what createSceneTargets made (the shadow target stays).
void releaseSceneTargets(RenderTargets& targets);

// The window changed size: the scene, bloom and display targets are made
// again for the new sizes. Sizes without a pixel (a minimised window) are
// refused and the targets kept; returns whether the targets now match.
bool resizeSceneTargets(RenderTargets& targets, const TargetSizes& sizes);

} // namespace vantreval
