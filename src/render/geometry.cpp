/*
 * Uploads a mesh once into static GL buffers and draws it with its material's program. The
 * constructor records the three attributes and the index buffer in a vertex array, so a draw binds
 * just that; the matrices are sent anew with each draw. Construction, drawing and destruction need
 * the GL context current.
 */
#include "render/geometry.h"

#include "render/material.h"
#include "render/shader.h"

#include <utility>

namespace vantreval {
namespace {

// Needs the vertex array bound, as the attribute setup is recorded there. T is a float vector
// whose length gives the components per vertex, tightly packed.
template <typename T> GLuint uploadAttribute(GLuint location, const std::vector<T>& values) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, T::length(), GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

} // namespace

// The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
// becomes (0.5, 1, 1). The matrix must be invertible.
glm::mat3 normalMatrix(const glm::mat4& modelMatrix) {
    return glm::mat3(glm::transpose(glm::inverse(modelMatrix)));
}

Geometry::Geometry(const glm::mat4& modelMatrix, const GeometryData& data,
                   std::shared_ptr<Material> material)
    : elementCount_(static_cast<GLsizei>(data.indices.size())), material_(std::move(material)),
      modelMatrix_(modelMatrix) {
    for (const glm::vec3& p : data.positions)
        bounds_.include(p);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    positionBuffer_ = uploadAttribute(0, data.positions);
    normalBuffer_ = uploadAttribute(1, data.normals);
    uvBuffer_ = uploadAttribute(2, data.uvs);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Released before the index buffer: the vertex array remembers that binding, and the other
    // order would leave it without indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Geometry::~Geometry() {
    const GLuint buffers[] = {positionBuffer_, normalBuffer_, uvBuffer_, indexBuffer_};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vertexArray_);
}

void Geometry::setModelMatrix(const glm::mat4& modelMatrix) {
    modelMatrix_ = modelMatrix;
}

void Geometry::draw() {
    Shader& shader = material_->program();
    shader.use();
    shader.setUniform("modelMatrix", modelMatrix_);
    shader.setUniform("normalMatrix", normalMatrix(modelMatrix_));
    material_->setUniforms();
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, elementCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace vantreval
