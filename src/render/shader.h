#pragma once
// One linked OpenGL program made of a vertex and a fragment stage. Any failure
// to find, read, compile or link a stage stops the program, so a Shader that
// exists is always usable.
#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace vantreval {

class Shader {
public:
    // Relative asset paths such as "assets/shaders/model.vert".
    Shader(std::string vertexPath, std::string fragmentPath);
    // The framework's built-in flat red program, from source text in memory.
    Shader();
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void use() const;
    GLuint programHandle() const { return programHandle_; }

    // Cached: each name reaches the driver once per program, unknown names included.
    GLint uniformLocation(const std::string& name);

    // Sent to the current program; callers `use` this shader first.
    void setUniform(const std::string& name, const glm::mat3& value);
    void setUniform(const std::string& name, const glm::mat4& value);
    void setUniform(const std::string& name, const glm::vec2& value);
    void setUniform(const std::string& name, const glm::vec3& value);
    void setUniform(const std::string& name, int value);
    void setUniform(const std::string& name, float value);

private:
    GLuint linkProgram();
    GLuint compileStage(const std::string& stage, GLenum stageType);

    GLuint programHandle_ = 0;
    std::string vertexSource_;
    std::string fragmentSource_;
    bool sourcesInline_ = false;
    std::unordered_map<std::string, GLint> uniformCache_;
};

// The built-in program's sources (flat red, positions straight to clip space).
extern const char* const builtInVertexSource;
extern const char* const builtInFragmentSource;

} // namespace vantreval
