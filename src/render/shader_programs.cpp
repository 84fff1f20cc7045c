/*
 * Ties program names and sampler names to the members of ShaderPrograms through two tables, then
 * walks them to build the programs and point their samplers at texture units. The tables hold
 * pointers to members, so one loop body serves every program. loadShaderPrograms has to run before
 * assignSamplers, which dereferences the pointers it filled.
 */
#include "render/shader_programs.h"

#include "render/shader.h"

namespace vantreval {

std::string shaderPath(const std::string& program, const std::string& extension) {
    return "assets/shaders/" + program + "." + extension;
}

const std::vector<NamedProgram>& namedPrograms() {
    using P = ShaderPrograms;
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const std::vector<NamedProgram> list = {
        {"depthShader", &P::depthShader},
        {"texture", &P::texture},
        {"model", &P::model},
        {"sky", &P::sky},
        {"debugDepthQuad", &P::debugDepthQuad},
        {"font", &P::font},
        {"pbs", &P::pbs},
        {"skinning", &P::skinning},
        {"puzzle", &P::puzzle},
        {"hdr", &P::hdr},
        {"lightning", &P::lightning},
        {"blurr", &P::blurr},
    };
    return list;
}

ShaderPrograms loadShaderPrograms() {
    ShaderPrograms programs;
    for (const NamedProgram& entry : namedPrograms())
        programs.*entry.program = std::make_shared<Shader>(shaderPath(entry.name, "vert"),
                                                           shaderPath(entry.name, "frag"));
    return programs;
}

const std::vector<SamplerAssignment>& samplerAssignments() {
    using P = ShaderPrograms;
    // A sampler without a row keeps unit 0, the value OpenGL gives it at link time.
    static const std::vector<SamplerAssignment> table = {
        {&P::texture, "shadowMap", shadowMapUnit},
        {&P::model, "texture_diffuse", objectTextureUnit},
        {&P::model, "skybox", skyUnit},
        {&P::model, "shadowMap", shadowMapUnit},
        {&P::debugDepthQuad, "depthMap", 0},
        {&P::pbs, "texture_diffuse", objectTextureUnit},
        {&P::pbs, "skybox", skyUnit},
        {&P::pbs, "shadowMap", shadowMapUnit},
        {&P::skinning, "texture_diffuse", objectTextureUnit},
        {&P::skinning, "skybox", skyUnit},
        {&P::skinning, "shadowMap", shadowMapUnit},
        {&P::lightning, "texture_diffuse", objectTextureUnit},
        {&P::hdr, "scene", sceneUnit},
        {&P::hdr, "bloomBlur", bloomUnit},
        {&P::blurr, "image", 0},
    };
    return table;
}

void assignSamplers(const ShaderPrograms& programs) {
    for (const SamplerAssignment& entry : samplerAssignments()) {
        Shader& shader = *(programs.*entry.program);
        // Sampler units are stored in the program object, so they outlast the switch to the next
        // program. The program of the last row is left current.
        shader.use();
        shader.setUniform(entry.sampler, entry.unit);
    }
}

} // namespace vantreval
