#pragma once
// Surface parameters that the lighting shaders expect, bound to the program
// they feed. Shared by the geometries that use them.
#include <glm/glm.hpp>

#include <memory>

namespace vantreval {

class Shader;
class Texture;

class Material {
public:
    Material(std::shared_ptr<Shader> shader, const glm::vec3& materialCoefficients,
             float specularAlpha);
    virtual ~Material();

    // Uploads to the shader, which the caller has already made current.
    virtual void setUniforms();

    Shader& program() const { return *shader; }

protected:
    std::shared_ptr<Shader> shader;
    glm::vec3 materialCoefficients;
    float specularAlpha;
};

class TextureMaterial : public Material {
public:
    TextureMaterial(std::shared_ptr<Shader> shader, const glm::vec3& materialCoefficients,
                    float specularAlpha, std::shared_ptr<Texture> diffuseTexture);
    ~TextureMaterial() override;

    // The base uniforms, then the texture on unit 0 as "diffuseTexture". A
    // texture that failed to load binds nothing but the sampler is still set.
    void setUniforms() override;

protected:
    std::shared_ptr<Texture> diffuseTexture;
};

} // namespace vantreval
