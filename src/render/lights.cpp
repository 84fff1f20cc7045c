/*
 * Builds the two lights and copies them, with the camera and debug switches, into a shader's
 * uniforms. The values are sent only when these functions run, so a changed light needs another
 * call for each shader that uses it.
 */
#include "render/lights.h"

#include "render/render_toggles.h"
#include "render/shader.h"

namespace vantreval {

// Dividing by the length turns (0, 3, 4) into (0, 0.6, 0.8).
DirectionalLight::DirectionalLight(const glm::vec3& color_, const glm::vec3& direction_)
    : color(color_), direction(direction_ / glm::length(direction_)) {}

PointLight::PointLight(const glm::vec3& color_, const glm::vec3& position_,
                       const glm::vec3& attenuation_)
    : color(color_), position(position_), attenuation(attenuation_) {}

void setPerFrameUniforms(Shader& shader, const glm::vec3& cameraWorld, const DirectionalLight& dirL,
                         const PointLight& pointL) {
    shader.use();
    shader.setUniform("camera_world", cameraWorld);
    shader.setUniform("dirL.color", dirL.color);
    shader.setUniform("dirL.direction", dirL.direction);
    shader.setUniform("pointL.color", pointL.color);
    shader.setUniform("pointL.position", pointL.position);
    shader.setUniform("pointL.attenuation", pointL.attenuation);
    // GL has no boolean uniform call, so the switches go as 1 or 0.
    shader.setUniform("draw_normals", drawNormals ? 1 : 0);
    shader.setUniform("draw_texcoords", drawTexcoords ? 1 : 0);
}

void setPbrUniforms(Shader& shader, float metallic, float roughness, float ao) {
    shader.setUniform("ao", ao);
    shader.setUniform("roughness", roughness);
    shader.setUniform("metallic", metallic);
}

} // namespace vantreval
