/*
 * Compiles and links a vertex and a fragment stage into one OpenGL program and sets its uniforms
 * by name. A constructor stores two file paths or the built-in sources, then linkProgram compiles
 * both stages through compileStage. A failed compile or link prints the driver's log and stops the
 * program, so callers have no error to check. The setUniform overloads share one cache of
 * locations and write to the program currently in use, so use() must come first. A current context
 * is needed from construction to destruction.
 */
#include "render/shader.h"

#include "framework/program_stop.h"
#include "render/shader_source.h"

#include <glm/gtc/type_ptr.hpp>

#include <iostream>
#include <vector>

namespace vantreval {

// Applies no matrix: x and y must already lie in -1 to 1 to be visible. z is negated, so with the
// usual depth settings a larger z is nearer: 0.5 becomes -0.5.
const char* const builtInVertexSource = "#version 330 core\n"
                                        "layout(location = 0) in vec3 position;\n"
                                        "void main() {\n"
                                        "\tgl_Position = vec4(position.xy, -position.z, 1);\n"
                                        "}";

// The colour is red until the fragColor uniform is set.
const char* const builtInFragmentSource = "#version 330 core \n"
                                          "uniform vec3 fragColor = vec3(1, 0, 0); \n"
                                          "out vec4 color; \n"
                                          "void main() {  \n"
                                          "\tcolor = vec4(fragColor, 1); \n"
                                          "}";

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    // One byte more than the reported length, all zeros, so the text is terminated whatever the
    // driver writes.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, buffer.data());
    else
        glGetShaderInfoLog(object, length, nullptr, buffer.data());
    return std::string(buffer.data());
}

} // namespace

Shader::Shader(std::string vertexPath, std::string fragmentPath)
    : vertexSource_(std::move(vertexPath)), fragmentSource_(std::move(fragmentPath)) {
    // Runs in the body because compileStage reads the members initialised above.
    programHandle_ = linkProgram();
}

Shader::Shader()
    : vertexSource_(builtInVertexSource), fragmentSource_(builtInFragmentSource),
      sourcesInline_(true) {
    // sourcesInline_ must be set by now, or compileStage would take the GLSL text for a file path.
    programHandle_ = linkProgram();
}

Shader::~Shader() {
    // A program in use is only marked for deletion, so it is unbound first. This unbinds whichever
    // program is current, even one of another Shader, which must then call use() again.
    glUseProgram(0);
    glDeleteProgram(programHandle_);
}

void Shader::use() const {
    glUseProgram(programHandle_);
}

// `stage` is GLSL text or a path, depending on sourcesInline_. The caller owns the returned shader
// object and has to delete it.
GLuint Shader::compileStage(const std::string& stage, GLenum stageType) {
    const std::string source = sourcesInline_ ? stage : readShaderFile(stage);

    const GLuint shader = glCreateShader(stageType);
    if (shader == 0) {
        std::cout << "Failed to create " << stageType << std::endl;
        stopProgram();
    }
    const char* text = source.c_str();
    // The null lengths mean the text is read up to its terminating zero. OpenGL copies it, so
    // `source` may go once this returns.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE && glIsShader(shader)) {
        if (!sourcesInline_) std::cout << "Read shader: " << stage << std::endl;
        return shader;
    }
    // The log belongs to the shader object, so it is fetched before the delete.
    const std::string log = infoLog(shader, false);
    std::cout << "Failed to compile shader: " << stage << std::endl << log << std::endl;
    glDeleteShader(shader);
    stopProgram();
}

GLuint Shader::linkProgram() {
    const GLuint vertex = compileStage(vertexSource_, GL_VERTEX_SHADER);
    const GLuint fragment = compileStage(fragmentSource_, GL_FRAGMENT_SHADER);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        // The linked program no longer needs the stages. A shader still attached would only be
        // marked for deletion, so they are detached first.
        glDetachShader(program, vertex);
        glDetachShader(program, fragment);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return program;
    }
    const std::string log = infoLog(program, true);
    std::cout << "Failed to link shader program:" << std::endl << log << std::endl;
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    stopProgram();
}

// A name the program lacks is cached too, as -1, so OpenGL is asked once per name. Locations hold
// until a program is linked again, and linking happens only in the constructors.
GLint Shader::uniformLocation(const std::string& name) {
    const auto cached = uniformCache_.find(name);
    if (cached != uniformCache_.end()) return cached->second;
    const GLint location = glGetUniformLocation(programHandle_, name.c_str());
    uniformCache_.emplace(name, location);
    return location;
}

void Shader::setUniform(const std::string& name, const glm::mat3& value) {
    // The overloads all skip a location of -1, so a misspelt name, or a uniform the driver dropped
    // as unused, passes without a message.
    const GLint location = uniformLocation(name);
    // glm stores matrices by column, as OpenGL expects, so GL_FALSE asks for no transpose.
    if (location != -1) glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, const glm::mat4& value) {
    const GLint location = uniformLocation(name);
    if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, const glm::vec2& value) {
    const GLint location = uniformLocation(name);
    if (location != -1) glUniform2f(location, value.x, value.y);
}

void Shader::setUniform(const std::string& name, const glm::vec3& value) {
    const GLint location = uniformLocation(name);
    if (location != -1) glUniform3f(location, value.x, value.y, value.z);
}

// Also the overload for samplers, whose value is a texture unit. A literal 1 picks this one, and
// OpenGL rejects an integer for a float uniform, so write 1.0f there.
void Shader::setUniform(const std::string& name, int value) {
    const GLint location = uniformLocation(name);
    if (location != -1) glUniform1i(location, value);
}

void Shader::setUniform(const std::string& name, float value) {
    const GLint location = uniformLocation(name);
    if (location != -1) glUniform1f(location, value);
}

} // namespace vantreval
