#pragma once
// A simple drawable: an indexed triangle mesh on the GPU (one tightly packed
// buffer per attribute), a model matrix and a shared material.
#include "render/bounds.h"
#include "render/geometry_data.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <memory>

namespace vantreval {

class Material;

class Geometry {
public:
    // Uploads `data` (only read); needs the GL context current.
    Geometry(const glm::mat4& modelMatrix, const GeometryData& data,
             std::shared_ptr<Material> material);
    ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    void setModelMatrix(const glm::mat4& modelMatrix);

    // Uses the material's shader, sends "modelMatrix" and "normalMatrix" and the
    // material's uniforms, draws. The shader stays current, no vertex array bound.
    void draw();

    const glm::mat4& modelMatrix() const { return modelMatrix_; }
    GLsizei elementCount() const { return elementCount_; }
    // Around the vertices in the geometry's own coordinates.
    const Aabb& bounds() const { return bounds_; }

private:
    GLuint vertexArray_ = 0;
    GLuint positionBuffer_ = 0;
    GLuint normalBuffer_ = 0;
    GLuint uvBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei elementCount_ = 0;
    std::shared_ptr<Material> material_;
    glm::mat4 modelMatrix_;
    Aabb bounds_;
};

// The inverse transpose of the upper-left 3x3 of the model matrix's general
// inverse: keeps normals perpendicular under non-uniform scale.
glm::mat3 normalMatrix(const glm::mat4& modelMatrix);

} // namespace vantreval
