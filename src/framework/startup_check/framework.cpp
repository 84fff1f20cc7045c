/*
 * Checks for a usable OpenGL context, then creates a built-in shader when needed and a teapot mesh
 * in GPU buffers. Both live in one FrameworkState reached through state(), which initFramework
 * fills, destroyFramework empties and the three getters read. Before initFramework and after
 * destroyFramework the getters return 0. GLEW has to be initialised before initFramework, since
 * its version flag is false until then.
 */
#include "framework/startup_check/framework.h"

#include "framework/teapot.h"
#include "render/shader.h"

#include <GLFW/glfw3.h>

#include <iostream>
#include <memory>

namespace vantreval {
namespace {

struct BuiltInGeometry {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

struct FrameworkState {
    std::unique_ptr<Shader> builtInShader;
    BuiltInGeometry builtInGeometry;
};

FrameworkState& state() {
    static FrameworkState instance;
    return instance;
}

BuiltInGeometry createTeapotGeometry() {
    const TeapotData teapot = makeTeapot();
    BuiltInGeometry geometry;
    glGenVertexArrays(1, &geometry.vertexArray);
    glBindVertexArray(geometry.vertexArray);
    glGenBuffers(1, &geometry.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(teapot.positions.size() * sizeof(glm::vec3)),
                 teapot.positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The positions are tightly packed, so stride 0 fits; the null pointer means offset 0 in the
    // buffer bound to GL_ARRAY_BUFFER.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &geometry.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(teapot.indices.size() * sizeof(uint32_t)),
                 teapot.indices.data(), GL_STATIC_DRAW);
    geometry.indexCount = static_cast<GLsizei>(teapot.indices.size());
    // The vertex array is unbound first because it records the element buffer binding; clearing
    // that binding while the array is still bound would leave it without indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return geometry;
}

} // namespace

bool initFramework() {
    if (glfwGetCurrentContext() == nullptr) {
        std::cout << "No context available. Exiting." << std::endl;
        return false;
    }
    if (!GLEW_VERSION_3_0) {
        std::cout << "GLEW not available. Exiting." << std::endl;
        return false;
    }
    GLint currentProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
    // A program that is already in use stays in place, and no built-in shader is made in that
    // case.
    if (currentProgram == 0) {
        state().builtInShader = std::make_unique<Shader>();
        state().builtInShader->use();
    }
    state().builtInGeometry = createTeapotGeometry();
    return true;
}

void destroyFramework() {
    BuiltInGeometry& geometry = state().builtInGeometry;
    glDeleteBuffers(1, &geometry.vertexBuffer);
    glDeleteBuffers(1, &geometry.indexBuffer);
    glDeleteVertexArrays(1, &geometry.vertexArray);
    // Zeroed names make a repeated call do nothing here, since OpenGL ignores the name 0 when
    // deleting.
    geometry = {};
    state().builtInShader.reset();
}

GLuint builtInProgram() {
    return state().builtInShader ? state().builtInShader->programHandle() : 0;
}
GLuint builtInVertexArray() {
    return state().builtInGeometry.vertexArray;
}
GLsizei builtInIndexCount() {
    return state().builtInGeometry.indexCount;
}

} // namespace vantreval
