#pragma once
// The game's twelve shader programs and the texture units their samplers read.
#include <memory>
#include <string>
#include <vector>

namespace vantreval {

class Shader;

struct ShaderPrograms {
    std::shared_ptr<Shader> depthShader;
    std::shared_ptr<Shader> texture;
    std::shared_ptr<Shader> model;
    std::shared_ptr<Shader> sky;
    std::shared_ptr<Shader> debugDepthQuad;
    std::shared_ptr<Shader> font;
    std::shared_ptr<Shader> pbs;
    std::shared_ptr<Shader> skinning;
    std::shared_ptr<Shader> puzzle;
    std::shared_ptr<Shader> hdr;
    std::shared_ptr<Shader> lightning;
    std::shared_ptr<Shader> blurr;
};

// Texture units shared by every scene program.
inline constexpr int objectTextureUnit = 0;
inline constexpr int skyUnit = 1;
inline constexpr int shadowMapUnit = 2;
// The composite reads the scene from unit 0 and the blurred bloom from unit 1.
inline constexpr int sceneUnit = 0;
inline constexpr int bloomUnit = 1;

// "depthShader" -> "assets/shaders/depthShader.vert" and ".frag".
std::string shaderPath(const std::string& program, const std::string& extension);

struct NamedProgram {
    const char* name; // the stem of its two files, see shaderPath
    std::shared_ptr<Shader> ShaderPrograms::*program;
};

// The twelve programs, in the game's start-up order.
const std::vector<NamedProgram>& namedPrograms();

// Builds the twelve programs in the game's start-up order; a file that cannot
// be read, compiled or linked stops the program (see Shader).
ShaderPrograms loadShaderPrograms();

struct SamplerAssignment {
    std::shared_ptr<Shader> ShaderPrograms::*program;
    const char* sampler;
    int unit;
};

// Which sampler of which program reads which unit; fixed for the whole run.
const std::vector<SamplerAssignment>& samplerAssignments();

// Makes each program current and sets its samplers from the table above.
void assignSamplers(const ShaderPrograms& programs);

} // namespace vantreval
