/*
 * Sends a surface's parameters to the shader it shares ownership of. Uniforms belong to the
 * program, so materials sharing one shader overwrite each other's values, and setUniforms has to
 * run again before drawing with a different material.
 */
#include "render/material.h"

#include "render/shader.h"
#include "render/texture.h"

#include <utility>

namespace vantreval {

Material::Material(std::shared_ptr<Shader> shader_, const glm::vec3& materialCoefficients_,
                   float specularAlpha_)
    : shader(std::move(shader_)), materialCoefficients(materialCoefficients_),
      specularAlpha(specularAlpha_) {}

Material::~Material() = default;

void Material::setUniforms() {
    shader->setUniform("materialCoefficients", materialCoefficients);
    shader->setUniform("specularAlpha", specularAlpha);
}

TextureMaterial::TextureMaterial(std::shared_ptr<Shader> shader_,
                                 const glm::vec3& materialCoefficients_, float specularAlpha_,
                                 std::shared_ptr<Texture> diffuseTexture_)
    : Material(std::move(shader_), materialCoefficients_, specularAlpha_),
      diffuseTexture(std::move(diffuseTexture_)) {}

TextureMaterial::~TextureMaterial() = default;

void TextureMaterial::setUniforms() {
    Material::setUniforms();
    diffuseTexture->bind(0);
    // A sampler uniform takes the texture unit's number, not the texture's name; it must match the
    // unit given to bind.
    shader->setUniform("diffuseTexture", 0);
}

} // namespace vantreval
