#include "render/shader_programs.h"

#include "render/shader.h"

namespace vantreval {

std::string shaderPath(const std::string& program, const std::string& extension) {
    return "assets/shaders/" + program + "." + extension;
}

ShaderPrograms loadShaderPrograms() {
    const auto load = [](const std::string& name) {
        return std::make_shared<Shader>(shaderPath(name, "vert"), shaderPath(name, "frag"));
    };
    // Members initialise in declaration order, which is the start-up order.
    return ShaderPrograms{load("depthShader"), load("texture"),        load("model"),
                          load("sky"),         load("debugDepthQuad"), load("font"),
                          load("pbs"),         load("skinning"),       load("puzzle"),
                          load("hdr"),         load("lightning"),      load("blurr")};
}

const std::vector<SamplerAssignment>& samplerAssignments() {
    using P = ShaderPrograms;
    static const std::vector<SamplerAssignment> table = {
        {&P::texture, "shadowMap", kShadowMapUnit},
        {&P::model, "texture_diffuse", kObjectTextureUnit},
        {&P::model, "skybox", kSkyUnit},
        {&P::model, "shadowMap", kShadowMapUnit},
        {&P::debugDepthQuad, "depthMap", 0},
        {&P::pbs, "texture_diffuse", kObjectTextureUnit},
        {&P::pbs, "skybox", kSkyUnit},
        {&P::pbs, "shadowMap", kShadowMapUnit},
        {&P::skinning, "texture_diffuse", kObjectTextureUnit},
        {&P::skinning, "skybox", kSkyUnit},
        {&P::skinning, "shadowMap", kShadowMapUnit},
        {&P::lightning, "texture_diffuse", kObjectTextureUnit},
        {&P::hdr, "scene", kSceneUnit},
        {&P::hdr, "bloomBlur", kBloomUnit},
        {&P::blurr, "image", 0},
    };
    return table;
}

void assignSamplers(const ShaderPrograms& programs) {
    for (const SamplerAssignment& entry : samplerAssignments()) {
        Shader& shader = *(programs.*entry.program);
        shader.use();
        shader.setUniform(entry.sampler, entry.unit);
    }
}

} // namespace vantreval
