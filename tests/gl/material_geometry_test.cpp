/*
 * Checks that lights, materials and geometry put the right values into a real shader program, by
 * setting them through the render code and reading the uniforms and bindings back from OpenGL. The
 * fixture builds one lit shader per test and offers typed readers for its uniforms. Tests first
 * put OpenGL into a different state, such as no program or a wrong texture unit, so that a passing
 * check must come from the call under test. The last test also follows who owns the material.
 */
#include "app/game/game_globals.h"
#include "fixtures/dds_builder.h"
#include "render/geometry.h"
#include "render/lights.h"
#include "render/material.h"
#include "render/shader.h"
#include "render/texture.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace vantreval {
namespace {

using testing::GlTest;

class LitProgram : public GlTest {
protected:
    // The base goes first because building a Shader needs the OpenGL context.
    void SetUp() override {
        GlTest::SetUp();
        shader = std::make_shared<Shader>("tests/gl/shaders/lit.vert", "tests/gl/shaders/lit.frag");
    }
    // Reverse order of SetUp: the fixture lets go of its shader before the base tears down.
    void TearDown() override {
        shader.reset();
        GlTest::TearDown();
    }

    // N must match the uniform's size, for example 3 for a vec3: OpenGL writes as many floats as
    // the uniform has, so a smaller N would be written past its end.
    template <int N> glm::vec<N, float> floats(const char* name) const {
        glm::vec<N, float> value(-1.0f);
        glGetUniformfv(shader->programHandle(), location(name), &value[0]);
        return value;
    }
    float scalar(const char* name) const { return floats<1>(name).x; }
    GLint integer(const char* name) const {
        GLint value = -1;
        glGetUniformiv(shader->programHandle(), location(name), &value);
        return value;
    }
    // OpenGL gives -1 for a name that is not an active uniform, including one the shader compiler
    // dropped as unused. The failure names it and the test goes on.
    GLint location(const char* name) const {
        const GLint at = glGetUniformLocation(shader->programHandle(), name);
        EXPECT_GE(at, 0) << name;
        return at;
    }
    // A DDS texture on the asset path, or one in an unsupported format.
    std::shared_ptr<Texture> texture(bool valid) {
        // The scratch directory has to outlive the Texture constructor, which reads the file. Only
        // the directory's last name is passed on, so the path stays relative.
        testing::TempTree scratch(VANTREVAL_BINARY_DIR);
        const std::string name = "t.dds";
        scratch.write(name, testing::buildDDS({.fourCC = valid ? "DXT1" : "",
                                               .payload = testing::patternBytes(256)}));
        ::testing::internal::CaptureStdout();
        auto result = std::make_shared<Texture>(scratch.path().filename().string() + "/" + name);
        ::testing::internal::GetCapturedStdout();
        return result;
    }

    std::shared_ptr<Shader> shader;
};

TEST_F(LitProgram, PerFrameUniformsLandInTheProgramAndLeaveItCurrent) {
    glUseProgram(0);
    // The two flags get opposite values so that a mix-up between them would show.
    drawNormals = true;
    drawTexcoords = false;
    setPerFrameUniforms(*shader, {1, 2, 3}, DirectionalLight({0.5f, 0.6f, 0.7f}, {0, 0, -4}),
                        PointLight({4, 5, 6}, {7, 8, 9}, {1, 0.5f, 0.25f}));
    setPbrUniforms(*shader, 0.1f, 0.2f, 0.3f);
    // These flags are globals, so this one is switched off again for the tests that follow.
    drawNormals = false;

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader->programHandle());
    EXPECT_EQ(floats<3>("camera_world"), glm::vec3(1, 2, 3));
    EXPECT_EQ(floats<3>("dirL.color"), glm::vec3(0.5f, 0.6f, 0.7f));
    // The direction went in as (0, 0, -4) and must arrive at unit length: divided by 4 it is (0,
    // 0, -1).
    EXPECT_EQ(floats<3>("dirL.direction"), glm::vec3(0, 0, -1));
    EXPECT_EQ(floats<3>("pointL.color"), glm::vec3(4, 5, 6));
    EXPECT_EQ(floats<3>("pointL.position"), glm::vec3(7, 8, 9));
    EXPECT_EQ(floats<3>("pointL.attenuation"), glm::vec3(1, 0.5f, 0.25f));
    EXPECT_EQ(integer("draw_normals"), 1);
    EXPECT_EQ(integer("draw_texcoords"), 0);
    EXPECT_FLOAT_EQ(scalar("metallic"), 0.1f);
    EXPECT_FLOAT_EQ(scalar("roughness"), 0.2f);
    EXPECT_FLOAT_EQ(scalar("ao"), 0.3f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LitProgram, TextureMaterialSetsItsUniformsAndTextureOnUnitZero) {
    for (const bool valid : {true, false}) {
        SCOPED_TRACE(valid);
        // An empty texture is bound to unit 0 beforehand, so the check at the end can tell an
        // untouched binding from a cleared one.
        GLuint previous = 0;
        glGenTextures(1, &previous);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, previous);
        const auto diffuse = texture(valid);
        ASSERT_EQ(diffuse->valid(), valid);
        TextureMaterial material(shader, {0.1f, 0.7f, 0.2f}, 8.0f, diffuse);

        shader->use();
        // Unit 5 is deliberately wrong; reading 0 later proves that setUniforms wrote the sampler
        // itself.
        shader->setUniform("diffuseTexture", 5);
        material.setUniforms();

        EXPECT_EQ(floats<3>("materialCoefficients"), glm::vec3(0.1f, 0.7f, 0.2f));
        EXPECT_FLOAT_EQ(scalar("specularAlpha"), 8.0f);
        EXPECT_EQ(integer("diffuseTexture"), 0);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // A texture that failed to load leaves unit 0 as it was.
        EXPECT_EQ(static_cast<GLuint>(bound), valid ? diffuse->handle() : previous);
        glDeleteTextures(1, &previous);
    }
}

TEST_F(LitProgram, GeometryUploadsSeparateBuffersAndDrawsWithItsMatrices) {
    auto material = std::make_shared<TextureMaterial>(shader, glm::vec3(1), 1.0f, texture(true));
    const glm::mat4 stretched = glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1));
    // Watches the material without owning it, since the test's own share is moved into the
    // Geometry below.
    std::weak_ptr<Material> watch = material;
    {
        Geometry box(glm::mat4(1.0f), createBoxGeometry(1, 2, 3), std::move(material));
        // Six faces of two triangles with three indices each: 6 * 2 * 3 = 36.
        EXPECT_EQ(box.elementCount(), 36);
        GLint previousArray = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
        // The constructor must leave no vertex array bound, or later element buffer bindings would
        // change the box's.
        EXPECT_EQ(previousArray, 0);

        box.setModelMatrix(stretched);
        glUseProgram(0);
        box.draw();

        GLint value = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        EXPECT_EQ(static_cast<GLuint>(value), shader->programHandle());
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
        EXPECT_EQ(value, 0);
        glm::mat4 model(0.0f);
        glGetUniformfv(shader->programHandle(), location("modelMatrix"), glm::value_ptr(model));
        EXPECT_EQ(model, stretched);
        glm::mat3 normals(0.0f);
        glGetUniformfv(shader->programHandle(), location("normalMatrix"), glm::value_ptr(normals));
        // Normals use the inverse transpose of the model matrix: a stretch by 2 along x becomes 1
        // / 2 = 0.5, while y stays at 1.
        EXPECT_EQ(normals[0], glm::vec3(0.5f, 0, 0));
        EXPECT_EQ(normals[1], glm::vec3(0, 1, 0));
        EXPECT_EQ(integer("diffuseTexture"), 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_FALSE(watch.expired());
    }
    // The Geometry held the last share of its material.
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace vantreval
