#pragma once
// Turns the driver's debug messages into console lines.
#include <GL/glew.h>

#include <string>

// OpenGL callbacks use the system calling convention (stdcall on 32-bit Windows).
#ifdef _WIN32
#define VANTREVAL_GL_CALLBACK __stdcall
#else
#define VANTREVAL_GL_CALLBACK
#endif

namespace vantreval {

const char* debugSourceName(GLenum source);
const char* debugTypeName(GLenum type);
const char* debugSeverityName(GLenum severity);

// "OpenGL Error: <text> [Source = .., Type = .., Severity = .., ID = ..]"
std::string formatDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity,
                               const char* message);

void VANTREVAL_GL_CALLBACK debugCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                         GLsizei length, const GLchar* message,
                                         const void* userParam);

// Installs debugCallback with synchronous output when the driver offers it.
void installDebugOutput();

} // namespace vantreval
