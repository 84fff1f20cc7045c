/*
 * Allocates and frees the OpenGL objects a frame draws into before anything reaches the window.
 * The shadow map is made by its own call and survives a resize, while the scene, bloom and
 * optional display targets are made, released and remade together. The handles and the sizes they
 * were made with travel in one RenderTargets, so the shadow target has to be created first for its
 * size to be carried over. Everything here needs a current context, and the creating functions
 * leave framebuffer 0 bound.
 */
#include "render/render_targets.h"

#include <iostream>

namespace vantreval {
namespace {

// Leaves the texture bound and its pixels undefined, since no data is uploaded. Only level 0
// exists, so the minifying filter must be one without mipmaps or the texture would be incomplete.
// Clamping to the edge keeps samples taken past a border from wrapping round to the opposite side.
void allocateColor(GLuint texture, GLint format, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Checks whichever framebuffer is bound at the moment, so call it after the attachments are made
// and before unbinding.
bool reportIfIncomplete() {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    std::cout << "Framebuffer not complete!" << std::endl;
    return false;
}

} // namespace

// Comparing sizes is not enough: with a moving scale, a 1280 x 720 window has a 1280 x 720 scene
// target, yet a frame may fill only part of it.
bool sceneIsScaled(const TargetSizes& sizes) {
    return sizes.scaleMoves || sizes.sceneWidth != sizes.windowWidth ||
           sizes.sceneHeight != sizes.windowHeight;
}

int maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

namespace {

void createDepthTarget(GLuint& framebuffer, GLuint& texture, int width, int height) {
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A depth texture takes its border from the first component; 1 is the farthest depth, so
    // nothing outside the map counts as shadowed.
    const GLfloat border[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment to write or read. Both settings belong to the bound
    // framebuffer, so they must be made before it is unbound.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace

void createShadowTarget(RenderTargets& targets, const TargetSizes& sizes) {
    targets.sizes.shadowWidth = sizes.shadowWidth;
    targets.sizes.shadowHeight = sizes.shadowHeight;
    createDepthTarget(targets.shadowFramebuffer, targets.shadowMap, sizes.shadowWidth,
                      sizes.shadowHeight);
}

bool createSceneTargets(RenderTargets& targets, const TargetSizes& sizes) {
    // The shadow map is not made again here, so its recorded size must keep describing the
    // existing texture, whatever shadow size the caller passes in.
    const int shadowWidth = targets.sizes.shadowWidth;
    const int shadowHeight = targets.sizes.shadowHeight;
    targets.sizes = sizes;
    targets.sizes.shadowWidth = shadowWidth;
    targets.sizes.shadowHeight = shadowHeight;

    glGenFramebuffers(1, &targets.hdrFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.hdrFramebuffer);
    glGenTextures(2, targets.hdrColorBuffers.data());
    for (GLenum i = 0; i < 2; ++i) {
        allocateColor(targets.hdrColorBuffers[i], GL_RGBA16F, sizes.sceneWidth, sizes.sceneHeight);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D,
                               targets.hdrColorBuffers[i], 0);
    }
    glGenRenderbuffers(1, &targets.hdrDepthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, targets.hdrDepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, sizes.sceneWidth, sizes.sceneHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              targets.hdrDepthRenderbuffer);
    // A new framebuffer writes only to attachment 0; without this list the second colour output
    // would be lost.
    const GLenum drawBuffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, drawBuffers);
    bool complete = reportIfIncomplete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenFramebuffers(2, targets.bloomFramebuffers.data());
    glGenTextures(2, targets.bloomTextures.data());
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, targets.bloomFramebuffers[i]);
        allocateColor(targets.bloomTextures[i], GL_RGBA16F, sizes.bloomWidth, sizes.bloomHeight);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               targets.bloomTextures[i], 0);
        // The check stands on the left so that it runs, and prints, even when an earlier target
        // has already failed.
        complete = reportIfIncomplete() && complete;
    }

    if (sceneIsScaled(sizes)) {
        // Display values, 0 to 1 after tone mapping: eight bits hold them.
        glGenFramebuffers(1, &targets.displayFramebuffer);
        glGenTextures(1, &targets.displayTexture);
        glBindFramebuffer(GL_FRAMEBUFFER, targets.displayFramebuffer);
        allocateColor(targets.displayTexture, GL_RGBA8, sizes.sceneWidth, sizes.sceneHeight);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               targets.displayTexture, 0);
        complete = reportIfIncomplete() && complete;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

// OpenGL ignores the name 0 when deleting, so this also works when no display target was made or
// when called twice in a row.
void releaseSceneTargets(RenderTargets& targets) {
    glDeleteFramebuffers(1, &targets.hdrFramebuffer);
    glDeleteTextures(2, targets.hdrColorBuffers.data());
    glDeleteRenderbuffers(1, &targets.hdrDepthRenderbuffer);
    glDeleteFramebuffers(2, targets.bloomFramebuffers.data());
    glDeleteTextures(2, targets.bloomTextures.data());
    glDeleteFramebuffers(1, &targets.displayFramebuffer);
    glDeleteTextures(1, &targets.displayTexture);
    // The names are cleared because the driver may hand them out again, and a later release would
    // then delete someone else's object. It also leaves the display handles at 0 when the next
    // sizes need no display target.
    targets.hdrFramebuffer = 0;
    targets.hdrColorBuffers = {};
    targets.hdrDepthRenderbuffer = 0;
    targets.bloomFramebuffers = {};
    targets.bloomTextures = {};
    targets.displayFramebuffer = 0;
    targets.displayTexture = 0;
}

bool resizeSceneTargets(RenderTargets& targets, const TargetSizes& sizes) {
    // This must come before the release, so that a refused size leaves the old targets and their
    // recorded sizes untouched.
    if (sizes.windowWidth <= 0 || sizes.windowHeight <= 0) return false;
    // createSceneTargets overwrites the handles without deleting anything, so the old objects
    // would leak if they were not released first.
    releaseSceneTargets(targets);
    return createSceneTargets(targets, sizes);
}

} // namespace vantreval
