#pragma once
// The frame's render steps that do not depend on which objects the level
// holds. The frame code calls them in this order and draws its objects in
// between:
//
//   lightSpace = lightSpaceMatrix();
//   beginShadowPass(targets, depthShader, lightSpace); ...shadow casters...;
//   endShadowPass(targets); beginScenePass(targets); bindShadowMap(targets); drawSky(sky, skybox,
//   viewProj); skinning: setLitUniforms, setSurfaceUniforms, setBoneMatrices, draw the player
//   model:    setLitUniforms, setSurfaceUniforms, bindShadowMap; per object setObjectMatrices
//   pbs:      bindShadowMap, setLitUniforms, setPbrUniforms, per object "modelMatrix"
//   texture:  setLitUniforms, bindShadowMap, then the handle's Geometry::draw
//   lightning: use, "viewProjMatrix", per object setEmissiveUniforms
//   screen text into the HDR target
//   bloom = runBloom(targets, blurr, passes); composite(targets, hdr, bloom, settings);
//   HUD; drawSky(sky, skybox, viewProj) into the window.
#include "render/render_targets.h"
#include "render/shadow_region.h"

#include <glm/glm.hpp>

#include <vector>

namespace vantreval {

class Shader;
class Skybox;
struct DirectionalLight;
struct PointLight;

// The light the shadow map is rendered from, looking at the origin.
inline constexpr glm::vec3 shadowLightPosition{20.0f, 40.0f, 10.0f};

// Orthographic 200 x 200 box, depth 0.1 to 75, looking from `lightPosition`
// at the origin with y up.
glm::mat4 lightSpaceMatrix(const glm::vec3& lightPosition = shadowLightPosition);

// Binds and clears the shadow map at its own size, makes depthShader current
// and sends "lightSpaceMatrix". The caller then draws the casters.
void beginShadowPass(const RenderTargets& targets, Shader& depthShader,
                     const glm::mat4& lightSpace);
// Back to the window at its size.
void endShadowPass(const RenderTargets& targets);

// While it lives, the shadow map's pass as beginShadowPass starts it, but
// cleared and drawn only within `rect`: what the static casters drawn again
// leave there is what they left there the first time.
class ShadowPatch {
public:
    ShadowPatch(const RenderTargets& targets, Shader& depthShader, const glm::mat4& lightSpace,
                const TexelRect& rect);
    ~ShadowPatch();
    ShadowPatch(const ShadowPatch&) = delete;
    ShadowPatch& operator=(const ShadowPatch&) = delete;
};
// The shadow map bound at its size as it stands, not cleared, for the
// moving casters on top; depthShader current with "lightSpaceMatrix".
void continueShadowPass(const RenderTargets& targets, Shader& depthShader,
                        const glm::mat4& lightSpace);

// Binds the HDR target at the scene size and clears colour and depth.
void beginScenePass(const RenderTargets& targets);

// Unit 2 active with the shadow map bound (and left active).
void bindShadowMap(const RenderTargets& targets);

// The sky cube on unit 1, at the far plane behind everything drawn later.
void drawSky(Shader& sky, const Skybox& skybox, const glm::mat4& viewProj);

// Per-frame values of the lit programs (model, texture, skinning, pbs).
struct LitFrame {
    glm::mat4 viewProj{1.0f};
    glm::mat4 lightSpace{1.0f};
    glm::vec3 cameraWorld{0.0f};
    const DirectionalLight* dirL = nullptr;
    const PointLight* pointL = nullptr;
    bool gamma = false; // the G toggle
};

// Makes `shader` current (through setPerFrameUniforms) and sends the lights,
// the camera, the debug switches, "viewProjMatrix", "lightSpaceMatrix" and "gamma".
void setLitUniforms(Shader& shader, const LitFrame& frame);

// "materialCoefficients" (ambient, diffuse, specular) and "specularAlpha".
void setSurfaceUniforms(Shader& shader, const glm::vec3& coefficients, float specularAlpha);

// "modelMatrix" and its "normalMatrix" (inverse transpose).
void setObjectMatrices(Shader& shader, const glm::mat4& modelMatrix);

// "finalBonesMatrices[i]" for every matrix given.
void setBoneMatrices(Shader& shader, const std::vector<glm::mat4>& bones);

// The lightning program's per-object values: "model", "lightColor", "tex" = 1.
void setEmissiveUniforms(Shader& shader, const glm::mat4& model, const glm::vec3& lightColor);

// "horizontal" of each blur pass: 1, 0, 1, ... for `passes` passes.
std::vector<int> blurDirections(int passes);
// Index of the bloom texture the last of `passes` passes wrote.
int lastBloomTexture(int passes);

// Ping-pongs the HDR target's second output through the two bloom targets at
// the bloom size; returns the index of the bloom texture written last, the
// one the composite reads. Leaves no texture bound on unit 0.
int runBloom(const RenderTargets& targets, Shader& blurr, int passes);

struct CompositeSettings {
    bool bloom = true;
    float exposure = 0.5f;
    bool hdr = true;
    // Only for a scene smaller than the window: how much each pixel is
    // sharpened against its neighbours before the picture is scaled up.
    float sharpness = 0.0f;
    // How much of the bloom is added: 1 as shipped, less for a softer glow.
    float bloomStrength = 1.0f;
};

// Scene plus bloom into the window at its size, tone-mapped and converted for
// the display. With a display target and an `upscale` program (a scene
// smaller than the window), hdr draws at the scene's size into the display
// target and `upscale` copies that to the window with the same quad, opaque
// and without touching the window's depth (at the window's size those reads
// and writes cost a software rasteriser dearly); returns true then, and the
// caller draws nothing depth-tested over the picture. Leaves unit 0 active
// and no 2D texture bound on units 0 and 1.
bool composite(const RenderTargets& targets, Shader& hdr, int bloomTexture,
               const CompositeSettings& settings, Shader* upscale = nullptr);
// Whether composite() takes that scaled path: a display target, an upscale
// program and a scene view smaller than the window.
bool compositeIsScaled(const RenderTargets& targets, bool hasUpscale);

// The full-screen quad: position on attribute 0, texture coordinate on 1.
inline constexpr float fullScreenQuadVertices[20] = {
    -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,
    1.0f,  1.0f, 0.0f, 1.0f, 1.0f, 1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,
};
// Names of the quad's vertex array and buffer; 0 until the first renderQuad.
inline GLuint fullScreenQuadVao = 0;
inline GLuint fullScreenQuadVbo = 0;

// Creates the quad on first use, then draws it as a strip of two triangles.
void renderQuad();

} // namespace vantreval
