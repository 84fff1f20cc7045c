#pragma once
// One mesh of a Model on the GPU: interleaved skinned vertices, triangle
// indices and the textures bound when it is drawn. The GL objects are shared
// by every copy of the Mesh and never deleted (they live with the context).
#include "model/bounds.h"
#include "model/vertex.h"

#include <GL/glew.h>

#include <string>
#include <vector>

namespace vantreval {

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
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;

private:
    void upload();
};

} // namespace vantreval
