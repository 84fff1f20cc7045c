/*
 * Prints OpenGL driver messages on standard output once installDebugOutput has registered
 * debugCallback. The driver then calls debugCallback, which drops the ids in ignoredIds and passes
 * the rest to formatDebugMessage. That function turns the numeric codes into words through three
 * lookup functions, which know the core enums and, for source and type, the AMD categories as
 * well. The only shared data are constants.
 */
#include "framework/debug_output.h"

#include <iostream>

namespace vantreval {
namespace {
// AMD_debug_output categories, which some drivers report instead of the core values.
constexpr GLenum amdApiError = 0x9149;
constexpr GLenum amdWindowSystem = 0x914A;
constexpr GLenum amdDeprecation = 0x914B;
constexpr GLenum amdUndefinedBehavior = 0x914C;
constexpr GLenum amdPerformance = 0x914D;
constexpr GLenum amdShaderCompiler = 0x914E;
constexpr GLenum amdApplication = 0x914F;
constexpr GLenum amdOther = 0x9150;

// Driver chatter that says nothing useful (buffer placement hints and the like).
constexpr GLuint ignoredIds[] = {131185, 131218};
} // namespace

// The AMD categories mix sources and types in one list, so a value is matched only where it fits:
// amdPerformance gives "Performance" as a type but "Unknown" here, while amdOther fits both.
const char* debugSourceName(GLenum source) {
    switch (source) {
    case GL_DEBUG_SOURCE_API:
    case amdApiError:
        return "API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
    case amdWindowSystem:
        return "Window System";
    case GL_DEBUG_SOURCE_SHADER_COMPILER:
    case amdShaderCompiler:
        return "Shader Compiler";
    case GL_DEBUG_SOURCE_THIRD_PARTY:
        return "Third Party";
    case GL_DEBUG_SOURCE_APPLICATION:
    case amdApplication:
        return "Application";
    case GL_DEBUG_SOURCE_OTHER:
    case amdOther:
        return "Other";
    default:
        return "Unknown";
    }
}

const char* debugTypeName(GLenum type) {
    switch (type) {
    case GL_DEBUG_TYPE_ERROR:
        return "Error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
    case amdDeprecation:
        return "Deprecated Behavior";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
    case amdUndefinedBehavior:
        return "Undefined Behavior";
    case GL_DEBUG_TYPE_PORTABILITY:
        return "Portability";
    case GL_DEBUG_TYPE_PERFORMANCE:
    case amdPerformance:
        return "Performance";
    case GL_DEBUG_TYPE_OTHER:
    case amdOther:
        return "Other";
    default:
        return "Unknown";
    }
}

const char* debugSeverityName(GLenum severity) {
    switch (severity) {
    case GL_DEBUG_SEVERITY_HIGH:
        return "High";
    case GL_DEBUG_SEVERITY_MEDIUM:
        return "Medium";
    case GL_DEBUG_SEVERITY_LOW:
        return "Low";
    default:
        return "Unknown";
    }
}

std::string formatDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity,
                               const char* message) {
    std::string line = "OpenGL Error: ";
    // Appending a null pointer to std::string is undefined, so a null message becomes empty text
    // and the codes are still printed.
    line += message ? message : "";
    line += " [Source = ";
    line += debugSourceName(source);
    line += ", Type = ";
    line += debugTypeName(type);
    line += ", Severity = ";
    line += debugSeverityName(severity);
    line += ", ID = ";
    line += std::to_string(id);
    line += "]";
    return line;
}

void VANTREVAL_GL_CALLBACK debugCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                         GLsizei, const GLchar* message, const void*) {
    for (GLuint ignored : ignoredIds)
        if (id == ignored) return;
    std::cout << formatDebugMessage(source, type, id, severity, message) << std::endl;
}

void installDebugOutput() {
    // GLEW keeps this function as a pointer that stays null until glewInit loads it, so a call
    // made before glewInit installs nothing.
    if (!glDebugMessageCallback) return;
    glDebugMessageCallback(debugCallback, nullptr);
    // Synchronous output runs the callback on the thread that made the GL call, before that call
    // returns, so a breakpoint in debugCallback shows the responsible call on the stack.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
}

} // namespace vantreval
