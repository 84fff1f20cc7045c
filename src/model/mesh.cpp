/*
 * Keeps a mesh twice: the vertex and index lists as given stay in memory for the CPU, while a
 * welded copy goes to the GPU once, at construction. Drawing takes its index count from the
 * unwelded list, which fits the uploaded buffer because welding renumbers indices without adding
 * or dropping any. Changing the public lists later therefore alters neither the GPU buffers nor
 * `bounds`.
 */
#include "model/mesh.h"

#include "model/vertex_welding.h"
#include "render/shader.h"

#include <utility>

namespace vantreval {

Aabb boundsOf(const std::vector<Vertex>& vertices) {
    Aabb box;
    for (const Vertex& vertex : vertices)
        box.include(vertex.position);
    return box;
}

// Members are initialised in the order the class declares them, so `bounds` reads `vertices` after
// it has been filled; declared earlier, it would read an unbuilt vector.
Mesh::Mesh(std::vector<Vertex> vertices_, std::vector<unsigned int> indices_,
           std::vector<MeshTexture> textures_)
    : vertices(std::move(vertices_)), indices(std::move(indices_)), textures(std::move(textures_)),
      bounds(boundsOf(vertices)) {
    upload();
}

Mesh::Buffers::~Buffers() {
    glDeleteBuffers(1, &ebo);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void Mesh::upload() {
    // For example, a quad given as six corners, two of them exact repeats, uploads four vertices
    // (352 bytes instead of 528) and still six indices.
    const WeldedVertices buffers = weldIdenticalVertices(vertices, indices);
    auto names = std::make_shared<Buffers>();
    glGenVertexArrays(1, &names->vao);
    glGenBuffers(1, &names->vbo);
    glGenBuffers(1, &names->ebo);

    // The vertex array must be bound first: it records the element buffer binding and, at each
    // pointer call, the buffer then bound to GL_ARRAY_BUFFER.
    glBindVertexArray(names->vao);
    glBindBuffer(GL_ARRAY_BUFFER, names->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffers.vertices.size() * sizeof(Vertex)),
                 buffers.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(buffers.indices.size() * sizeof(unsigned int)),
                 buffers.indices.data(), GL_STATIC_DRAW);

    constexpr GLsizei stride = sizeof(Vertex);
    // With a buffer bound, GL takes this pointer argument as a byte offset into it, not as an
    // address.
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, texCoords)));
    // Bone ids must reach the shader as integers, hence the I variant.
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_INT, stride, offset(offsetof(Vertex, boneIds)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, weights)));
    glBindVertexArray(0);
    buffers_ = std::move(names);
}

void Mesh::draw(const Shader& shader) const {
    unsigned int diffuseNumber = 1;
    unsigned int normalNumber = 1;
    // Texture i uses unit i, but its sampler is numbered within its type from 1: diffuse,
    // normalMap, diffuse gives texture_diffuse1, normalMap1, texture_diffuse2. A sampler the
    // shader lacks has location -1, which glUniform1i ignores.
    for (std::size_t i = 0; i < textures.size(); ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        const std::string& type = textures[i].type;
        std::string name = type;
        if (type == "texture_diffuse")
            name += std::to_string(diffuseNumber++);
        else if (type == "normalMap")
            name += std::to_string(normalNumber++);
        // Straight to the driver: these names differ per mesh, not worth caching.
        glUniform1i(glGetUniformLocation(shader.programHandle(), name.c_str()),
                    static_cast<GLint>(i));
        glBindTexture(GL_TEXTURE_2D, textures[i].id);
    }

    glBindVertexArray(buffers_->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);

    for (std::size_t i = 0; i < textures.size(); ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace vantreval
