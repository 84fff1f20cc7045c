#pragma once
// One mesh of a Model on the GPU: interleaved skinned vertices, triangle
// indices and the textures bound when it is drawn. The vertex array and its
// buffers are shared by every copy of the Mesh and deleted with the last
// copy (a level's maze replaced in play leaves nothing behind); the textures
// are the Model's.
#include "model/vertex.h"
#include "render/bounds.h"

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

namespace vantreval {

// The box around the vertices' positions; empty for no vertices.
Aabb boundsOf(const std::vector<Vertex>& vertices);

class Shader;

struct MeshTexture {
    GLuint id = 0;
    std::string type; // "texture_diffuse" or "normalMap": picks the sampler name
    std::string path; // as the material names it, relative to the Model's directory
};

class Mesh {
public:
    // Uploads at once; needs the GL context current.
    Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices,
         std::vector<MeshTexture> textures);

    // The caller has made `shader` current and set its other uniforms; this
    // sets only the sampler uniforms and leaves no texture or vertex array bound.
    void draw(const Shader& shader) const;

    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
    std::vector<MeshTexture> textures;
    Aabb bounds; // around the vertices in the mesh's own coordinates

    GLuint vertexArray() const { return buffers_->vao; }
    GLuint vertexBuffer() const { return buffers_->vbo; }
    GLuint indexBuffer() const { return buffers_->ebo; }

private:
    // The GL objects; needs the context current when the last copy goes.
    struct Buffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        Buffers() = default;
        Buffers(const Buffers&) = delete;
        Buffers& operator=(const Buffers&) = delete;
        ~Buffers();
    };
    void upload();
    std::shared_ptr<const Buffers> buffers_;
};

} // namespace vantreval
