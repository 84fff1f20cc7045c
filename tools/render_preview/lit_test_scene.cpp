/*
 * Builds a box on a plane from code alone and draws it through a complete frame, so the render
 * passes can run without loading a model. The constructor makes box and plane twice, for the
 * shadow pass and for the lit pass, and one texture of a single texel for the colour. renderFrame
 * runs the passes in order and calls the three draw methods between them; a caller using those
 * directly has to begin the passes and bind the shadow map itself.
 */
#include "lit_test_scene.h"

#include "render/geometry_data.h"
#include "render/shader.h"
#include "render/skybox.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render_preview {
namespace {

using vantreval::createBoxGeometry;
using vantreval::Geometry;
using vantreval::Material;

// Albedo of plane and box: a light stone grey, linear.
constexpr unsigned char greyColour[4] = {150, 150, 140, 255};

// Each call makes a new Material, but the shader is shared. The surface values repeat those
// drawLit sets.
std::shared_ptr<Material> plainMaterial(const std::shared_ptr<vantreval::Shader>& shader) {
    return std::make_shared<Material>(shader, glm::vec3(0.1f, 0.7f, 0.1f), 1.0f);
}

} // namespace

glm::mat4 viewProjection(float aspect) {
    return glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f) *
           glm::lookAt(viewEye, glm::vec3(-0.8f, 0.5f, -0.3f), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Keeps only a reference to the programs, so they must outlive the scene.
LitTestScene::LitTestScene(const vantreval::ShaderPrograms& programs) : programs_(programs) {
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, greyColour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The plane, 0.1 thick, is lowered by 0.05 and the box raised by half its height of 2, so the
    // two meet at y = 0.
    const glm::mat4 planeMatrix = glm::translate(glm::mat4(1.0f), {0.0f, -0.05f, 0.0f});
    const glm::mat4 boxMatrix = glm::translate(glm::mat4(1.0f), {0.0f, boxHalfSize, 0.0f});
    const auto planeData = createBoxGeometry(40.0f, 0.1f, 40.0f);
    const auto boxData = createBoxGeometry(2 * boxHalfSize, 2 * boxHalfSize, 2 * boxHalfSize);
    plane_ = std::make_unique<Geometry>(planeMatrix, planeData, plainMaterial(programs.model));
    box_ = std::make_unique<Geometry>(boxMatrix, boxData, plainMaterial(programs.model));
    // The casters repeat the same matrices and data with the depth program; if one copy changes
    // alone, the shadow no longer fits its object.
    planeCaster_ =
        std::make_unique<Geometry>(planeMatrix, planeData, plainMaterial(programs.depthShader));
    boxCaster_ =
        std::make_unique<Geometry>(boxMatrix, boxData, plainMaterial(programs.depthShader));
    glowCube_ = std::make_unique<Geometry>(glm::mat4(1.0f), createBoxGeometry(0.5f, 0.5f, 0.5f),
                                           plainMaterial(programs.lightning));
}

// Needs the context still current, so the scene has to go before the window.
LitTestScene::~LitTestScene() {
    glDeleteTextures(1, &whiteTexture_);
}

void LitTestScene::drawShadowCasters() {
    planeCaster_->draw();
    boxCaster_->draw();
}

void LitTestScene::drawLit(const vantreval::LitFrame& frame) {
    vantreval::Shader& model = *programs_.model;
    vantreval::setLitUniforms(model, frame);
    vantreval::setSurfaceUniforms(model, {0.1f, 0.7f, 0.1f}, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    plane_->draw();
    box_->draw();
}

void LitTestScene::drawGlowing(const glm::mat4& viewProj) {
    vantreval::Shader& lightning = *programs_.lightning;
    lightning.use();
    lightning.setUniform("viewProjMatrix", viewProj);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // A height of 0.25 is half the cube's edge of 0.5, so the cubes rest on the plane.
    for (const glm::vec3& position :
         {glm::vec3(2.2f, 0.25f, 1.8f), glm::vec3(-2.5f, 0.25f, 2.4f)}) {
        vantreval::setEmissiveUniforms(lightning, glm::translate(glm::mat4(1.0f), position),
                                       glowColor);
        glowCube_->draw();
    }
}

void LitTestScene::renderFrame(const vantreval::RenderTargets& targets,
                               const vantreval::Skybox* skybox, const glm::mat4& viewProj,
                               const glm::vec3& eye, int bloomPasses,
                               const vantreval::CompositeSettings& composite) {
    using namespace vantreval;
    const glm::mat4 lightSpace = lightSpaceMatrix();
    beginShadowPass(targets, *programs_.depthShader, lightSpace);
    drawShadowCasters();
    endShadowPass(targets);

    beginScenePass(targets);
    bindShadowMap(targets);
    if (skybox) drawSky(*programs_.sky, *skybox, viewProj);
    LitFrame frame;
    frame.viewProj = viewProj;
    frame.lightSpace = lightSpace;
    frame.cameraWorld = eye;
    // These point to the public members, so a change to sun or torch shows in the next frame.
    frame.dirL = &sun;
    frame.pointL = &torch;
    bindShadowMap(targets);
    drawLit(frame);
    drawGlowing(viewProj);

    const int bloom = runBloom(targets, *programs_.blurr, bloomPasses);
    // Qualified because the parameter of the same name hides the function.
    vantreval::composite(targets, *programs_.hdr, bloom, composite);
    if (skybox) drawSky(*programs_.sky, *skybox, viewProj);
}

} // namespace render_preview
