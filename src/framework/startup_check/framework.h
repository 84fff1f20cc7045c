#pragma once
// Checks that OpenGL is usable once the window exists, and owns the
// framework's built-in program and teapot geometry. It has a folder of its
// own because that program is a render Shader, and render builds on the rest
// of the framework.
#include <GL/glew.h>

namespace vantreval {

// False (after printing why) without a current context or without OpenGL 3.0.
bool initFramework();
// Releases the built-in objects; the context must still be current.
void destroyFramework();

// Read-only views for checks and tools.
GLuint builtInProgram(); // 0 when none was created
GLuint builtInVertexArray();
GLsizei builtInIndexCount();

} // namespace vantreval
