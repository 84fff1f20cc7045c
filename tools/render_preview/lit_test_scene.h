#pragma once
// A small scene for the render passes: a grey box standing on a plane, lit by
// the game's sun and torch, with two glowing cubes beside it. Tests read its
// pixels, the benchmark times it, and render_preview writes it to a PNG.
#include "render/geometry.h"
#include "render/lights.h"
#include "render/material.h"
#include "render/render_passes.h"
#include "render/shader_programs.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <memory>

namespace vantreval {
class Skybox;
}

namespace render_preview {

class LitTestScene {
public:
    // Needs the twelve programs loaded and a current context.
    explicit LitTestScene(const vantreval::ShaderPrograms& programs);
    ~LitTestScene();
    LitTestScene(const LitTestScene&) = delete;
    LitTestScene& operator=(const LitTestScene&) = delete;

    // Box and plane into the shadow map (the pass is already begun).
    void drawShadowCasters();
    // Box and plane with the model program, then the glowing cubes; the HDR
    // target is bound and the sky drawn.
    void drawLit(const vantreval::LitFrame& frame);
    void drawGlowing(const glm::mat4& viewProj);

    // Every pass of one frame in the game's order, seen from `eye`.
    void renderFrame(const vantreval::RenderTargets& targets, const vantreval::Skybox* skybox,
                     const glm::mat4& viewProj, const glm::vec3& eye, int bloomPasses,
                     const vantreval::CompositeSettings& composite);

    vantreval::DirectionalLight sun{{0.3f, 0.3f, 0.3f}, {-2.0f, -4.0f, -1.0f}};
    vantreval::PointLight torch{{1.8f, 1.8f, 1.8f}, {1.8f, 1.2f, 2.2f}, {1.0f, 0.7f, 1.8f}};
    glm::vec3 glowColor{20.0f, 12.0f, 4.0f};

private:
    const vantreval::ShaderPrograms& programs_;
    GLuint whiteTexture_ = 0;
    std::unique_ptr<vantreval::Geometry> plane_;
    std::unique_ptr<vantreval::Geometry> box_;
    std::unique_ptr<vantreval::Geometry> planeCaster_;
    std::unique_ptr<vantreval::Geometry> boxCaster_;
    std::unique_ptr<vantreval::Geometry> glowCube_;
};

// The view of the picture and the benchmark: from the side the shadow falls on.
inline constexpr glm::vec3 viewEye{-6.5f, 4.0f, 4.5f};
glm::mat4 viewProjection(float aspect);

// Plane top at y = 0; the box spans x and z from -1 to 1 and y from 0 to 2.
inline constexpr float boxHalfSize = 1.0f;

} // namespace render_preview
