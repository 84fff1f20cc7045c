#pragma once
// One mesh of a Model on the GPU: interleaved skinned vertices, triangle
// indices and the textures bound when it is drawn. The GL objects are shared
// by every copy of the Mesh and never deleted (they live with the context).
#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace vantreval {

class Shader;

inline constexpr int kMaxBoneInfluences = 4;

// The vertex buffer holds these records back to back; the attribute pointers
// in Mesh::upload depend on this exact layout.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 texCoords;
    float reserved[6] = {}; // room for tangent space, not bound to any attribute
    glm::ivec4 boneIds = glm::ivec4(-1);
    glm::vec4 weights = glm::vec4(0.0f);
};

static_assert(sizeof(Vertex) == 88);
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, normal) == 12);
static_assert(offsetof(Vertex, texCoords) == 24);
static_assert(offsetof(Vertex, boneIds) == 56);
static_assert(offsetof(Vertex, weights) == 72);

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
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;

private:
    void upload();
};

} // namespace vantreval
