#pragma once
// The scene's two lights and the per-frame uniforms of the lit programs.
#include <glm/glm.hpp>

namespace vantreval {

class Shader;

struct DirectionalLight {
    // Keeps the direction at unit length (a zero direction gives non-finite components).
    DirectionalLight(const glm::vec3& color, const glm::vec3& direction);
    glm::vec3 color;
    glm::vec3 direction;
};

struct PointLight {
    PointLight(const glm::vec3& color, const glm::vec3& position, const glm::vec3& attenuation);
    glm::vec3 color;
    glm::vec3 position;
    glm::vec3 attenuation; // passed to the shader unchanged
};

// Makes `shader` current and sends the camera, both lights and the normal and
// texture-coordinate debug switches.
void setPerFrameUniforms(Shader& shader, const glm::vec3& cameraWorld, const DirectionalLight& dirL,
                         const PointLight& pointL);

// For the physically based preview; the caller has just run setPerFrameUniforms
// on the same shader, so it is current.
void setPbrUniforms(Shader& shader, float metallic, float roughness, float ao);

} // namespace vantreval
