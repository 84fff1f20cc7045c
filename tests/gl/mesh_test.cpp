/*
 * Builds small Mesh objects and then asks OpenGL what they left behind: attribute layout, buffer
 * contents, texture bindings, sampler values and object lifetimes. The tests give a Mesh the
 * corners from triangle(); the two that draw also load the mesh shader and read its samplers back
 * through uniformInt. Bindings are state of the context, so the order of bind, draw and query
 * within a test decides what a query sees.
 */
#include "model/mesh.h"
#include "render/shader.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vantreval {
namespace {

using testing::GlTest;

// The corners reach out to 3 so that one triangle covers the whole -1 to 1 square: its long edge x
// + y = 2 passes through (1, 1). Only vertex 1 gets influences, in two of its four slots, so
// filled slots can be told from default ones.
std::vector<Vertex> triangle() {
    std::vector<Vertex> vertices(3);
    vertices[0].position = {-1, -1, 0};
    vertices[1].position = {3, -1, 0};
    vertices[2].position = {-1, 3, 0};
    vertices[1].boneIds = {2, 0, -1, -1};
    vertices[1].weights = {0.75f, 0.25f, 0, 0};
    return vertices;
}

// Creates a 1 x 1 red texture on whichever unit is active and leaves nothing bound there, so call
// it before binding a texture that must stay. The caller deletes the name.
GLuint makeTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char pixel[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GLint uniformInt(const Shader& shader, const char* name) {
    // A name the program lacks has location -1; the query then raises a GL error and writes
    // nothing, so the result stays -99, which no test expects.
    GLint value = -99;
    glGetUniformiv(shader.programHandle(), glGetUniformLocation(shader.programHandle(), name),
                   &value);
    return value;
}

TEST_F(GlTest, MeshDescribesAllFiveAttributesOverTheInterleavedBuffer) {
    const Mesh mesh(triangle(), {0, 1, 2}, {});
    glBindVertexArray(mesh.vertexArray());

    struct Expected {
        GLuint location;
        GLint size;
        GLenum type;
        bool integer;
        std::size_t offset;
    };
    // The first three end at bytes 12, 24 and 32. The bone ids start at 56, after 24 bytes that
    // none of these attributes reads, and take 16; the weights run from 72 to the stride of 88.
    const Expected expected[] = {{0, 3, GL_FLOAT, false, 0},
                                 {1, 3, GL_FLOAT, false, 12},
                                 {2, 2, GL_FLOAT, false, 24},
                                 {3, 4, GL_INT, true, 56},
                                 {4, 4, GL_FLOAT, false, 72}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.location);
        GLint value = 0;
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, e.size);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        EXPECT_EQ(static_cast<GLenum>(value), e.type);
        // The ids must reach the shader as integers; an attribute set up with the float call would
        // report 0 here.
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &value);
        EXPECT_EQ(value != 0, e.integer);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        EXPECT_EQ(value, GL_FALSE);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        EXPECT_EQ(value, 88);
        glGetVertexAttribiv(e.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<GLuint>(value), mesh.vertexBuffer());
        void* pointer = nullptr;
        glGetVertexAttribPointerv(e.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::size_t>(pointer), e.offset);
    }
    GLint elementBuffer = 0;
    // The element buffer binding belongs to the vertex array, so this must be read while the
    // mesh's array is still bound.
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(static_cast<GLuint>(elementBuffer), mesh.indexBuffer());

    // The GPU copy is byte for byte the CPU list, empty influence slots included.
    std::vector<Vertex> uploaded(3);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, 3 * sizeof(Vertex), uploaded.data());
    EXPECT_EQ(uploaded[1].boneIds, glm::ivec4(2, 0, -1, -1));
    EXPECT_EQ(uploaded[1].weights, glm::vec4(0.75f, 0.25f, 0, 0));
    EXPECT_EQ(uploaded[0].boneIds, glm::ivec4(-1));
    EXPECT_EQ(uploaded[2].position, glm::vec3(-1, 3, 0));
    unsigned int indices[3] = {};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer());
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof(indices), indices);
    EXPECT_EQ(indices[2], 2u);
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, MeshDrawNumbersSamplersPerTypeAndUnbindsAfterwards) {
    Shader shader("tests/gl/shaders/mesh.vert", "tests/gl/shaders/mesh.frag");
    struct Case {
        std::vector<const char*> types;
        std::vector<std::pair<const char*, GLint>> samplers;
    };
    // The unit is the texture's place in the list, while the number in the name counts within its
    // type. In the last case specularMap still takes unit 1, so the first normalMap lands on unit
    // 2.
    const Case cases[] = {
        {{"texture_diffuse", "normalMap"}, {{"texture_diffuse1", 0}, {"normalMap1", 1}}},
        {{"texture_diffuse", "texture_diffuse", "normalMap"},
         {{"texture_diffuse1", 0}, {"texture_diffuse2", 1}, {"normalMap1", 2}}},
        // Normal maps are numbered on their own, whatever their position.
        {{"normalMap", "texture_diffuse"}, {{"normalMap1", 0}, {"texture_diffuse1", 1}}},
        // Names the shader lacks ("specularMap", "normalMap2") are skipped without an error.
        {{"texture_diffuse", "specularMap", "normalMap", "normalMap"},
         {{"texture_diffuse1", 0}, {"normalMap1", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samplers.size());
        std::vector<MeshTexture> textures;
        for (const char* type : c.types)
            textures.push_back({makeTexture(), type, "t.png"});
        const Mesh mesh(triangle(), {0, 1, 2}, textures);

        shader.use();
        // The program keeps its uniforms between cases. Resetting them to 7, a unit no case
        // expects, stops a sampler that draw missed from passing on an earlier case's value.
        for (const char* name : {"texture_diffuse1", "texture_diffuse2", "normalMap1"})
            shader.setUniform(name, 7);
        mesh.draw(shader);

        for (const auto& [name, unit] : c.samplers)
            EXPECT_EQ(uniformInt(shader, name), unit) << name;
        GLint binding = -1;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &binding);
        EXPECT_EQ(binding, 0);
        for (std::size_t unit = 0; unit < textures.size(); ++unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
            EXPECT_EQ(binding, 0) << "unit " << unit;
        }
        for (const MeshTexture& texture : textures)
            glDeleteTextures(1, &texture.id);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A maze replaced in play must leave no buffers behind, while the copies a
// Model hands out (the player's figure is one) keep drawing.
TEST_F(GlTest, MeshBuffersLiveAsLongAsTheirLastCopy) {
    GLuint array = 0, vertices = 0, indices = 0;
    {
        // The optional lets the copy outlive the mesh it was made from and end with the outer
        // block.
        std::optional<Mesh> copy;
        {
            const Mesh mesh(triangle(), {0, 1, 2}, {});
            array = mesh.vertexArray();
            vertices = mesh.vertexBuffer();
            indices = mesh.indexBuffer();
            copy = mesh;
        }
        EXPECT_TRUE(glIsVertexArray(array));
        EXPECT_TRUE(glIsBuffer(vertices));
        EXPECT_TRUE(glIsBuffer(indices));
        // The same name shows that the copy shares the vertex array rather than building another.
        EXPECT_EQ(copy->vertexArray(), array);
    }
    EXPECT_FALSE(glIsVertexArray(array));
    EXPECT_FALSE(glIsBuffer(vertices));
    EXPECT_FALSE(glIsBuffer(indices));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, MeshWithoutTexturesLeavesUnitsAndSamplersAlone) {
    Shader shader("tests/gl/shaders/mesh.vert", "tests/gl/shaders/mesh.frag");
    const GLuint texture = makeTexture();
    // Unit 2 is set up first so that unit 0 ends up active, holding a texture the draw must not
    // unbind.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    shader.use();
    // Samplers start at 0 when a program is linked, so with 5 in place even a write of unit 0
    // would show.
    shader.setUniform("texture_diffuse1", 5);

    const Mesh mesh(triangle(), {0, 1, 2}, {});
    mesh.draw(shader);

    GLint value = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), texture);
    EXPECT_EQ(uniformInt(shader, "texture_diffuse1"), 5);
    glDeleteTextures(1, &texture);
}

} // namespace
} // namespace vantreval
