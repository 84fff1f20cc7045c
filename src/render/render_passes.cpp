/*
 * Sets up GL for each step of a frame: depth from the light into the shadow map, the lit scene
 * into the HDR target, a blur of its second output, then the composite into the window. The steps
 * are linked through the textures in RenderTargets, so each must run after the one whose output it
 * samples, and composite needs the index runBloom returns. Framebuffer, viewport, program and
 * active unit are global state that a step often leaves set for the caller's draws. A view may
 * fill just part of its target, so the quad passes scale their texture coordinates to that part.
 */
#include "render/render_passes.h"

#include "render/geometry.h"
#include "render/lights.h"
#include "render/shader.h"
#include "render/shader_programs.h"
#include "render/skybox.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace vantreval {
namespace {

// The post-processing quads must cover the target even while the player looks
// at the level in wireframe; the mode is put back afterwards.
class FilledPolygons {
public:
    FilledPolygons() {
        // The query may write two values, front and back, so it needs room for both. The
        // destructor uses the first for both faces, which is right as long as the mode is set with
        // GL_FRONT_AND_BACK, as setWireframe does.
        glGetIntegerv(GL_POLYGON_MODE, saved_);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    ~FilledPolygons() { glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(saved_[0])); }
    FilledPolygons(const FilledPolygons&) = delete;
    FilledPolygons& operator=(const FilledPolygons&) = delete;

private:
    GLint saved_[2] = {GL_FILL, GL_FILL};
};

// The part of a target in use, as texture coordinates.
glm::vec2 usedPart(int viewWidth, int viewHeight, int width, int height) {
    // The casts avoid integer division: a 960 x 540 view in a 1280 x 720 target gives (0.75,
    // 0.75), not (0, 0).
    return {static_cast<float>(viewWidth) / static_cast<float>(width),
            static_cast<float>(viewHeight) / static_cast<float>(height)};
}

} // namespace

// Maps world positions into the light's clip space. The default light is about 45.8 units from the
// origin, so the origin lies some 61% of the way from the near to the far plane. A light on the y
// axis would be parallel to the up vector and leave lookAt without a sideways direction.
glm::mat4 lightSpaceMatrix(const glm::vec3& lightPosition) {
    const glm::mat4 projection = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, 0.1f, 75.0f);
    const glm::mat4 view = glm::lookAt(lightPosition, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return projection * view;
}

namespace {

// Common start of the shadow passes. The framebuffer is bound before the clear because glClear
// acts on the bound one; it also obeys the depth mask and the scissor, so depth writes must be on
// here.
void shadowPassOn(GLuint framebuffer, const RenderTargets& targets, Shader& depthShader,
                  const glm::mat4& lightSpace, bool clear) {
    glViewport(0, 0, targets.sizes.shadowWidth, targets.sizes.shadowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    depthShader.use();
    depthShader.setUniform("lightSpaceMatrix", lightSpace);
}

} // namespace

void beginShadowPass(const RenderTargets& targets, Shader& depthShader,
                     const glm::mat4& lightSpace) {
    shadowPassOn(targets.shadowFramebuffer, targets, depthShader, lightSpace, true);
}

ShadowPatch::ShadowPatch(const RenderTargets& targets, Shader& depthShader,
                         const glm::mat4& lightSpace, const TexelRect& rect) {
    // The scissor has to be set before shadowPassOn: its clear ignores the viewport, and without
    // the scissor it would wipe the whole shadow map.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x0, rect.y0, rect.width(), rect.height());
    shadowPassOn(targets.shadowFramebuffer, targets, depthShader, lightSpace, true);
}

// Framebuffer and viewport stay on the shadow map until endShadowPass. The patch must end before
// casters that may fall outside its rectangle are drawn.
ShadowPatch::~ShadowPatch() {
    glDisable(GL_SCISSOR_TEST);
}

void continueShadowPass(const RenderTargets& targets, Shader& depthShader,
                        const glm::mat4& lightSpace) {
    shadowPassOn(targets.shadowFramebuffer, targets, depthShader, lightSpace, false);
}

void endShadowPass(const RenderTargets& targets) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, targets.sizes.windowWidth, targets.sizes.windowHeight);
}

void beginScenePass(const RenderTargets& targets) {
    glBindFramebuffer(GL_FRAMEBUFFER, targets.hdrFramebuffer);
    glViewport(0, 0, targets.sizes.sceneViewWidth, targets.sizes.sceneViewHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // The clear covers the whole target, not just the view, and every colour output enabled for
    // drawing.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void bindShadowMap(const RenderTargets& targets) {
    glActiveTexture(GL_TEXTURE0 + shadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, targets.shadowMap);
}

void drawSky(Shader& sky, const Skybox& skybox, const glm::mat4& viewProj) {
    sky.use();
    sky.setUniform("viewProjMatrix", viewProj);
    // Seen from inside, the cube shows its back faces; culling would hide the sky.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    if (culling) glDisable(GL_CULL_FACE);
    // On the far plane the sky's depth equals the cleared value of 1.0, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(skybox.vertexArray);
    glActiveTexture(GL_TEXTURE0 + skyUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox.cubemapTexture);
    glDrawElements(GL_TRIANGLES, skyIndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Returns to GL_LESS whatever was set before, so a sky drawn while a DepthLessOrEqual is on
    // ends that guard's effect early.
    glDepthFunc(GL_LESS);
    if (culling) glEnable(GL_CULL_FACE);
}

void setLitUniforms(Shader& shader, const LitFrame& frame) {
    // Must come first, as it makes the shader current for the uniforms below. Both light pointers
    // start out null in LitFrame and are dereferenced unchecked, so the caller has to fill them
    // in.
    setPerFrameUniforms(shader, frame.cameraWorld, *frame.dirL, *frame.pointL);
    shader.setUniform("viewProjMatrix", frame.viewProj);
    shader.setUniform("lightSpaceMatrix", frame.lightSpace);
    shader.setUniform("gamma", frame.gamma ? 1 : 0);
}

void setSurfaceUniforms(Shader& shader, const glm::vec3& coefficients, float specularAlpha) {
    shader.setUniform("materialCoefficients", coefficients);
    shader.setUniform("specularAlpha", specularAlpha);
}

void setObjectMatrices(Shader& shader, const glm::mat4& modelMatrix) {
    shader.setUniform("modelMatrix", modelMatrix);
    // Recomputed from the matrix on each call, so the two cannot drift apart: a scale of (2, 1, 1)
    // gives normals the scale (0.5, 1, 1).
    shader.setUniform("normalMatrix", normalMatrix(modelMatrix));
}

void setBoneMatrices(Shader& shader, const std::vector<glm::mat4>& bones) {
    // The names are built once, not a hundred times a frame.
    static std::vector<std::string> names;
    // The list only grows: after a call with 3 bones, one with 5 appends the names for indices 3
    // and 4, and smaller skeletons use the front of the list. Being shared and unlocked, it is for
    // one thread.
    while (names.size() < bones.size())
        names.push_back("finalBonesMatrices[" + std::to_string(names.size()) + "]");
    for (std::size_t i = 0; i < bones.size(); ++i)
        shader.setUniform(names[i], bones[i]);
}

void setEmissiveUniforms(Shader& shader, const glm::mat4& model, const glm::vec3& lightColor) {
    shader.setUniform("model", model);
    shader.setUniform("lightColor", lightColor);
    shader.setUniform("tex", 1);
}

// Five passes give 1, 0, 1, 0, 1; a count of zero or less gives an empty list.
std::vector<int> blurDirections(int passes) {
    std::vector<int> directions;
    int horizontal = 1;
    for (int i = 0; i < passes; ++i) {
        directions.push_back(horizontal);
        horizontal = 1 - horizontal;
    }
    return directions;
}

// Has to agree with blurDirections, which starts at 1 and alternates: 5 passes end on 1, 4 end on
// 0.
int lastBloomTexture(int passes) {
    return passes % 2 == 1 ? 1 : 0;
}

int runBloom(const RenderTargets& targets, Shader& blurr, int passes) {
    const FilledPolygons filled;
    const TargetSizes& s = targets.sizes;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.bloomViewWidth, s.bloomViewHeight);
    blurr.use();
    glActiveTexture(GL_TEXTURE0);
    bool first = true;
    for (const int horizontal : blurDirections(passes)) {
        // Each pass writes the target numbered by its direction and reads the other one, since
        // sampling a texture while drawing into it is undefined. With 3 passes: scene to 1, 1 to
        // 0, 0 to 1.
        glBindFramebuffer(GL_FRAMEBUFFER, targets.bloomFramebuffers[horizontal]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        blurr.setUniform("horizontal", horizontal);
        // The first pass samples the scene target, the later ones a bloom target, and their views
        // are rounded separately. At scale 0.4 in a 1280 wide scene and a 160 wide bloom target
        // the used widths are 512 and 64.
        blurr.setUniform(
            "uvScale",
            first ? usedPart(s.sceneViewWidth, s.sceneViewHeight, s.sceneWidth, s.sceneHeight)
                  : usedPart(s.bloomViewWidth, s.bloomViewHeight, s.bloomWidth, s.bloomHeight));
        glBindTexture(GL_TEXTURE_2D,
                      first ? targets.hdrColorBuffers[1] : targets.bloomTextures[1 - horizontal]);
        renderQuad();
        first = false;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return lastBloomTexture(passes);
}

bool compositeIsScaled(const RenderTargets& targets, bool hasUpscale) {
    const TargetSizes& s = targets.sizes;
    // A difference on one axis is enough. When a moving scale reaches the window's size, the
    // composite goes straight to the window again.
    return hasUpscale && targets.displayFramebuffer != 0 &&
           (s.sceneViewWidth != s.windowWidth || s.sceneViewHeight != s.windowHeight);
}

bool composite(const RenderTargets& targets, Shader& hdr, int bloomTexture,
               const CompositeSettings& settings, Shader* upscale) {
    const FilledPolygons filled;
    const TargetSizes& s = targets.sizes;
    // When this is true `upscale` is not null, which the second half relies on.
    const bool scaled = compositeIsScaled(targets, upscale != nullptr);
    // The scene and the bloom fill the same fraction of their targets.
    const glm::vec2 part =
        usedPart(s.sceneViewWidth, s.sceneViewHeight, s.sceneWidth, s.sceneHeight);
    if (scaled) {
        // No clear: the quad writes every pixel of the view opaquely, and
        // nothing outside the view is read.
        glBindFramebuffer(GL_FRAMEBUFFER, targets.displayFramebuffer);
        glViewport(0, 0, s.sceneViewWidth, s.sceneViewHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, targets.sizes.windowWidth, targets.sizes.windowHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    hdr.use();
    glActiveTexture(GL_TEXTURE0 + sceneUnit);
    glBindTexture(GL_TEXTURE_2D, targets.hdrColorBuffers[0]);
    glActiveTexture(GL_TEXTURE0 + bloomUnit);
    glBindTexture(GL_TEXTURE_2D, targets.bloomTextures[bloomTexture]);
    hdr.setUniform("bloom", settings.bloom ? 1 : 0);
    hdr.setUniform("bloomStrength", settings.bloomStrength);
    hdr.setUniform("exposure", settings.exposure);
    hdr.setUniform("hdr", settings.hdr ? 1 : 0);
    hdr.setUniform("uvScale", part);
    hdr.setUniform("sharpness", scaled ? settings.sharpness : 0.0f);
    renderQuad();
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, targets.sizes.windowWidth, targets.sizes.windowHeight);
        upscale->use();
        // Reuses the scene's fraction and texel size, so the display target must be as large as
        // the scene target. With 512 of 1280 texels used, uvMax.x is 0.4 - 0.5 / 1280, the centre
        // of texel 511, the last one drawn.
        upscale->setUniform("uvScale", part);
        // Half a texel inside the used part: the filter must not reach the
        // unused rest of the target.
        upscale->setUniform("uvMax", part - glm::vec2(0.5f / static_cast<float>(s.sceneWidth),
                                                      0.5f / static_cast<float>(s.sceneHeight)));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, targets.displayTexture);
        // An opaque copy that covers the window (so its clear is not needed
        // either): blending and the depth test would give the same pixels at
        // a cost across the whole window.
        const GLboolean blending = glIsEnabled(GL_BLEND);
        const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        renderQuad();
        if (blending) glEnable(GL_BLEND);
        if (depthTest) glEnable(GL_DEPTH_TEST);
        // Both paths must reach the unbinding below with the bloom unit active; the upscale left
        // unit 0 active instead.
        glActiveTexture(GL_TEXTURE0 + bloomUnit);
    }
    // Leave units 0 and 1 empty: the next frame's meshes without a normal map
    // must not find the bloom texture there.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0 + sceneUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    return scaled;
}

// The names live in globals and are made once, so the quad belongs to the context current at the
// first call.
void renderQuad() {
    if (fullScreenQuadVao == 0) {
        glGenVertexArrays(1, &fullScreenQuadVao);
        glGenBuffers(1, &fullScreenQuadVbo);
        glBindVertexArray(fullScreenQuadVao);
        glBindBuffer(GL_ARRAY_BUFFER, fullScreenQuadVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(fullScreenQuadVertices), fullScreenQuadVertices,
                     GL_STATIC_DRAW);
        // Five floats a vertex, three of position and two of texture coordinate, so the latter
        // start 12 bytes in.
        constexpr GLsizei stride = 5 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        // The vertex array has already recorded the buffer for both attributes, so unbinding it
        // here does not detach it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glBindVertexArray(fullScreenQuadVao);
    // Both triangles of the strip wind counter-clockwise, so back-face culling does not drop
    // either.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

} // namespace vantreval
